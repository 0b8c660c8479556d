// The text service: English is part of the bundle; every other language is a
// script file of its own, loaded once on first use.
import { createInstance, type BackendModule, type i18n as I18n } from "i18next";
import { initReactI18next } from "react-i18next";
import { BUNDLED_NAMESPACES, english, loadEnglishScreens } from "./locales/en";
import { findLanguage, LANGUAGE_CODES, pluralLocale, systemLanguage } from "./languages";
import { clearRelativeTimeFormatters } from "./relative_time";
import { DEFAULT_NAMESPACE, NAMESPACES, type Namespace, type PartialTexts } from "./texts";

type Loader = () => Promise<{ default: PartialTexts }>;

// One file per language other than English, loaded on first use.
const FILES = import.meta.glob<{ default: PartialTexts }>("./locales/*.ts");
export const LANGUAGE_FILES: Record<string, Loader> = Object.fromEntries(
  Object.entries(FILES).map(([path, load]) => [path.slice("./locales/".length, -".ts".length), load]),
);

// The local-storage key and the cookie that remember the chosen language.
export const LANGUAGE_STORAGE_KEY = "i18nextLng";
const LANGUAGE_COOKIE = "i18next";

// Loads each language file once; a file that failed is tried again next time.
export function createFileCache(loaders: Record<string, Loader>) {
  const files = new Map<string, Promise<PartialTexts>>();
  return (code: string): Promise<PartialTexts> => {
    const loader = loaders[code];
    if (!loader) return Promise.resolve({});
    let file = files.get(code);
    if (!file) {
      file = loader().then((module) => module.default);
      files.set(code, file);
      file.catch(() => files.delete(code));
    }
    return file;
  };
}

export const loadLanguageFile = createFileCache(LANGUAGE_FILES);

const fileBackend: BackendModule = {
  type: "backend",
  init() {},
  read(language, namespace, callback) {
    if (language === "en" && namespace in english) return callback(null, english[namespace as keyof typeof english]);
    const file: Promise<PartialTexts> = language === "en" ? loadEnglishScreens() : loadLanguageFile(language);
    file.then(
      (loaded) => callback(null, loaded[namespace as Namespace] ?? {}),
      (error: unknown) => callback(String(error), false),
    );
  },
};

function readCookie(name: string): string | undefined {
  const found = document.cookie.split(";").map((part) => part.trim().split("="))
    .find(([key]) => key === name);
  return found ? decodeURIComponent(found[1] ?? "") : undefined;
}

// Local storage first, then the cookie, then the browser's language.
export function initialLanguage(): string {
  let stored: string | null = null;
  try {
    stored = localStorage.getItem(LANGUAGE_STORAGE_KEY);
  } catch {
    stored = null;
  }
  for (const candidate of [stored, readCookie(LANGUAGE_COOKIE)]) {
    if (candidate && LANGUAGE_CODES.includes(candidate)) return candidate;
  }
  return systemLanguage();
}

export function rememberLanguage(code: string) {
  try {
    localStorage.setItem(LANGUAGE_STORAGE_KEY, code);
  } catch {
    // A page without storage simply forgets the choice.
  }
}

// The language chosen before the service started (a main page kept closed
// at start starts it when first shown): the service starts in it.
let chosenBeforeStart: string | undefined;

// The page's language attribute, its relative-time formatters and the
// global language code follow the text language.
export function applyPageLanguage(code: string) {
  if (!started) chosenBeforeStart = code;
  document.documentElement.lang = findLanguage(code)?.documentLanguage ?? "en";
  clearRelativeTimeFormatters();
  window.__locale__ = code;
  rememberLanguage(code);
}

// Four-letter codes such as "ptBR" are no language tags; plurals follow the
// language's proper tag.
function applyPluralTags(instance: I18n) {
  const resolver = instance.services.pluralResolver as unknown as {
    getRule(code: string, options?: object): unknown;
  };
  const original = resolver.getRule.bind(resolver);
  resolver.getRule = (code, options) => original(pluralLocale(code), options);
}

export const texts: I18n = createInstance();

let started: Promise<void> | undefined;

// The namespaces a quick-paste page loads at start; the others load when a
// view first needs them.
export const QUICK_PASTE_NAMESPACES: readonly Namespace[] = BUNDLED_NAMESPACES;

export const isTextServiceStarted = () => started !== undefined;

// The language the texts are in, or will be in once the service starts.
export function textLanguage(): string {
  return started ? texts.language : chosenBeforeStart ?? initialLanguage();
}

// Resolves when the service has started, whether or not that succeeded.
export function startTextService(language = textLanguage(), namespaces: readonly Namespace[] = NAMESPACES): Promise<void> {
  started ??= texts
    .use(fileBackend)
    .use(initReactI18next)
    .init({
      lng: language,
      fallbackLng: "en",
      supportedLngs: [...LANGUAGE_CODES],
      load: "currentOnly",
      ns: [...namespaces],
      defaultNS: DEFAULT_NAMESPACE,
      keySeparator: ":::",
      nsSeparator: false,
      partialBundledLanguages: true,
      resources: { en: english },
      interpolation: { escapeValue: false },
      returnNull: false,
      react: { useSuspense: false },
    })
    .then(
      () => {
        applyPluralTags(texts);
        applyPageLanguage(texts.language);
      },
      (error: unknown) => console.error("The text service did not start:", error),
    );
  return started;
}
