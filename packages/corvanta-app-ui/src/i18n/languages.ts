// The interface languages, in the order of the language buttons.
export interface Language {
  code: string;
  name: string;
  documentLanguage: string;
  relativeTimeLocale: string;
  flag: string;
}

export const LANGUAGES: readonly Language[] = [
  { code: "en", name: "English", documentLanguage: "en", relativeTimeLocale: "en", flag: "🇬🇧" },
  { code: "esES", name: "Español", documentLanguage: "en", relativeTimeLocale: "es-ES", flag: "🇪🇸" },
  { code: "de", name: "Deutsch", documentLanguage: "en", relativeTimeLocale: "de", flag: "🇩🇪" },
  { code: "fr", name: "Français", documentLanguage: "en", relativeTimeLocale: "fr", flag: "🇫🇷" },
  { code: "it", name: "Italiano", documentLanguage: "en", relativeTimeLocale: "it", flag: "🇮🇹" },
  { code: "tr", name: "Türkçe", documentLanguage: "en", relativeTimeLocale: "tr", flag: "🇹🇷" },
  { code: "zhCN", name: "简体中文", documentLanguage: "en", relativeTimeLocale: "zh-CN", flag: "🇨🇳" },
  { code: "ru", name: "Русский", documentLanguage: "en", relativeTimeLocale: "ru", flag: "🇷🇺" },
  { code: "uk", name: "Українська", documentLanguage: "en", relativeTimeLocale: "uk", flag: "🇺🇦" },
  { code: "nl", name: "Nederlands", documentLanguage: "nl", relativeTimeLocale: "nl", flag: "🇳🇱" },
  { code: "ptBR", name: "Português (Brasil)", documentLanguage: "pt-BR", relativeTimeLocale: "pt", flag: "🇧🇷" },
  { code: "id", name: "Bahasa Indonesia", documentLanguage: "id", relativeTimeLocale: "id", flag: "🇮🇩" },
  { code: "ja", name: "日本語", documentLanguage: "ja", relativeTimeLocale: "ja", flag: "🇯🇵" },
  { code: "zhTW", name: "繁體中文", documentLanguage: "en", relativeTimeLocale: "zh-Hant", flag: "繁" },
];

export const LANGUAGE_CODES: readonly string[] = LANGUAGES.map((language) => language.code);

export function findLanguage(code: string): Language | undefined {
  return LANGUAGES.find((language) => language.code === code);
}

// Plural rules by the language's proper tag ("ptBR" counts as pt-BR).
export function pluralLocale(code: string): string {
  if (code === "zhTW") return "zh-Hant";
  return findLanguage(code)?.relativeTimeLocale.replace(/^pt$/, "pt-BR") ?? "en";
}

const BY_TAG: Record<string, string> = {
  en: "en", "en-us": "en", "en-gb": "en",
  es: "esES", "es-es": "esES", "es-mx": "esES",
  de: "de", "de-de": "de",
  fr: "fr", "fr-fr": "fr",
  it: "it", "it-it": "it",
  tr: "tr", "tr-tr": "tr",
  ru: "ru", "ru-ru": "ru",
  uk: "uk", "uk-ua": "uk",
  zh: "zhCN", "zh-cn": "zhCN", "zh-hans": "zhCN",
  nl: "nl", "nl-nl": "nl", "nl-be": "nl",
  pt: "ptBR", "pt-br": "ptBR",
  id: "id", "id-id": "id",
  ja: "ja", "ja-jp": "ja",
};

const TRADITIONAL_CHINESE = /^zh-(hant|tw|hk|mo)(-|$)/i;

// The interface language for a browser language tag.
export function languageFromTag(tag: string | undefined): string {
  if (!tag) return "en";
  if (TRADITIONAL_CHINESE.test(tag)) return "zhTW";
  const lower = tag.toLowerCase();
  return BY_TAG[lower] ?? BY_TAG[lower.split("-")[0]] ?? "en";
}

// The language of the operating system, as the browser reports it.
export function systemLanguage(navigatorLike: { language?: string; languages?: readonly string[] } = navigator): string {
  return languageFromTag(navigatorLike.language || navigatorLike.languages?.[0] || "en");
}
