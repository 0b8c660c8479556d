import { describe, expect, it } from "vitest";
import { english as bundled } from "./locales/en";
import screens from "./locales/en/screens";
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
});
