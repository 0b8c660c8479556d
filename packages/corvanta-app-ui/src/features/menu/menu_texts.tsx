// The menu editor's texts outside JSX (titles, placeholders) and the refused
// label message.
import { useTranslation } from "react-i18next";
import { Text, type TextKey } from "../../i18n/Text";
import { MENU_LABEL_MAX, type LabelProblem } from "./tree";

export type MenuTextKey = TextKey<"menus">;

export function useMenuText(): (key: MenuTextKey) => string {
  const { t } = useTranslation("menus");
  return (key) => t(key as never, { defaultValue: key }) as string;
}

export function LabelProblemText({ problem }: { problem: LabelProblem }) {
  return <><Text ns="menus" k={problem} />{problem === "Menu label cannot be empty." ? "" : ` ${MENU_LABEL_MAX}.`}</>;
}
