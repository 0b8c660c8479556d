// The menu editor's texts outside JSX (titles, placeholders) and the refused
// label message.
import { useTranslation } from "react-i18next";
import { Text, type TextKey } from "../../i18n/Text";
import { MENU_LABEL_MAX, type LabelProblem } from "./tree";

export type MenuTextKey = TextKey<"menus">;

export function useMenuText(): (key: MenuTextKey, values?: Record<string, unknown>) => string {
  const { t } = useTranslation("menus");
  return (key, values) => t(key as never, { defaultValue: key, ...values }) as string;
}

export function LabelProblemText({ problem }: { problem: LabelProblem }) {
  return <Text ns="menus" k={problem} values={{ max: MENU_LABEL_MAX }} />;
}
