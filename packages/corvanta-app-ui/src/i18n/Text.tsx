import { useTranslation } from "react-i18next";
import { SafeMarkup, type TextValues } from "./safe_text";
import type { Namespace } from "./texts";

// For markup outside React (the tour popovers), from the same chunk.
export { renderTemplate } from "./safe_text";

interface TextProps {
  k: string;
  ns?: Namespace;
  values?: TextValues;
  count?: number;
}

// One translated text, rendered through the markup whitelist.
export function Text({ k, ns = "common", values, count }: TextProps) {
  const { t } = useTranslation(ns);
  const template = t(k, { ns, count, skipInterpolation: true, defaultValue: k }) as string;
  const all = count === undefined ? values : { count, ...values };
  return <SafeMarkup template={template} values={all} />;
}
