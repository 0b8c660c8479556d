import { describe, expect, it } from "vitest";
import { english as bundled } from "./locales/en";
import screens from "./locales/en/screens";
import { pluralLocale } from "./languages";
import { LANGUAGE_FILES } from "./service";
import type { NamespaceTexts } from "./texts";

const english = { ...bundled, ...screens };

// Every text as "key:::child" → text, the way the service looks it up.
function flatten(texts: NamespaceTexts, prefix = ""): Map<string, string> {
  const flat = new Map<string, string>();
  for (const [key, value] of Object.entries(texts)) {
    if (typeof value === "string") flat.set(prefix + key, value);
    else if (!Array.isArray(value)) for (const [child, text] of flatten(value, `${prefix}${key}:::`)) flat.set(child, text);
  }
  return flat;
}

const placeholders = (text: string) => [...text.matchAll(/\{\{\s*(\w+)\s*\}\}/g)].map((match) => match[1]).toSorted();
// Plural forms of a key end in the language's category.
const baseKey = (key: string) => key.replace(/_(zero|one|two|few|many|other)$/, "");

describe("the language files", () => {
  it.each(Object.keys(LANGUAGE_FILES))("%s: every text has an English key and keeps its placeholders", async (code) => {
    const file = (await LANGUAGE_FILES[code]()).default;
    const problems: string[] = [];
    for (const [namespace, texts] of Object.entries(file)) {
      const englishTexts = flatten(english[namespace as keyof typeof english] ?? {});
      for (const [key, text] of flatten(texts)) {
        // A plural form may stand for an English plain key or for one of its forms.
        const source = englishTexts.get(key) ?? englishTexts.get(baseKey(key)) ?? englishTexts.get(`${baseKey(key)}_other`);
        if (source === undefined) problems.push(`${namespace}: ${key} is no English key`);
        else if (placeholders(source).join() !== placeholders(text).join()) problems.push(`${namespace}: ${key} → ${text}`);
      }
    }
    expect(problems).toEqual([]);
  });

  // Every English text exists in each language, so nothing falls back to
  // English unnoticed; a counted text has every plural form the language uses.
  it.each(Object.keys(LANGUAGE_FILES))("%s: every English text is translated, with the language's plural forms", async (code) => {
    const file = (await LANGUAGE_FILES[code]()).default;
    const categories = new Intl.PluralRules(pluralLocale(code)).resolvedOptions().pluralCategories;
    const problems: string[] = [];
    for (const [namespace, texts] of Object.entries(english)) {
      const translated = [...flatten(file[namespace as keyof typeof file] ?? {}).keys()];
      const englishKeys = [...flatten(texts).keys()];
      for (const key of new Set(englishKeys.map(baseKey))) {
        const counted = englishKeys.some((form) => form !== key && baseKey(form) === key);
        const forms = counted ? categories.map((category) => `${key}_${category}`) : [key];
        const missing = forms.filter((form) => !translated.includes(form));
        if (missing.length) problems.push(`${namespace}: ${missing.join(", ")}`);
      }
    }
    expect(problems).toEqual([]);
  });
});
