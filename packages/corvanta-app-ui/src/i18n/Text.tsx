import { useTranslation } from "react-i18next";
import type { EnglishTexts } from "./locales/en";
import { SafeMarkup, type TextValues } from "./safe_text";
import type { Namespace } from "./texts";

// For markup outside React (the tour popovers), from the same chunk.
export { renderTemplate } from "./safe_text";

// The keys English has in a namespace: a text English lacks fails the type
// check instead of showing untranslatable.
// Nested texts are reached as "parent:::child".
// Plural forms ("x_one", "x_other") are looked up by their base key with a count.
type PluralBase<K extends string> = K extends `${infer Base}_${"zero" | "one" | "two" | "few" | "many" | "other"}` ? Base : K;
type KeyPaths<T> = { [K in keyof T & string]: T[K] extends string ? PluralBase<K> : `${K}:::${KeyPaths<T[K]>}` }[keyof T & string];
export type TextKey<N extends Namespace> = KeyPaths<EnglishTexts[N]>;

interface TextProps<N extends Namespace> {
  k: NoInfer<TextKey<N>>;
  ns?: N;
  values?: TextValues;
  count?: number;
}

// One translated text, rendered through the markup whitelist.
export function Text<N extends Namespace = "common">({ k, ns, values, count: counted }: TextProps<N>) {
  const namespace: Namespace = ns ?? "common";
  // A "count" among the values chooses the plural form too.
  const count = counted ?? (typeof values?.count === "number" ? values.count : undefined);
  const { t } = useTranslation(namespace);
  const template = t(k as never, { ns: namespace, count, skipInterpolation: true, defaultValue: k }) as string;
  const all = count === undefined ? values : { count, ...values };
  return <SafeMarkup template={template} values={all} />;
}

// A value from data that may match a text (a badge, a detected language, an
// operation's name): translated where it does, shown as plain text otherwise.
// The page's own texts are typed keys and go through Text.
export function DataText({ value, ns = "common" }: { value: string; ns?: Namespace }) {
  const { t, i18n } = useTranslation(ns);
  if (!i18n.exists(value, { ns })) return value;
  return <SafeMarkup template={t(value as never, { ns, skipInterpolation: true }) as string} />;
}
