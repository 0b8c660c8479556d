import { beforeAll, describe, expect, it } from "vitest";
import { LANGUAGE_FILES, createFileCache, startTextService, texts } from "./service";
import { NAMESPACES } from "./texts";
import { english as bundled } from "./locales/en";
import screens from "./locales/en/screens";
import { LANGUAGE_CODES } from "./languages";

// These cases add their own texts at run time, so their keys are not typed.
const t = (key: string, options?: Record<string, unknown>) => (texts.t as unknown as (k: string, o?: object) => string)(key, options);

beforeAll(async () => {
  await startTextService("en");
  texts.addResourceBundle("en", "history", { "{{count}} entry_one": "{{count}} entry", "{{count}} entry_other": "{{count}} entries", "Hello {{name}}": "Hello {{name}}" });
});

describe("looking up texts", () => {
  it("uses ':::' between parent and child and no namespace separator", () => {
    texts.addResourceBundle("en", "navbar", { "Theme:::Dark": "Dark", "a:b": "colon kept" }, true);
    expect(t("Theme:::Dark", { ns: "navbar" })).toBe("Dark");
    expect(t("a:b", { ns: "navbar" })).toBe("colon kept");
  });

  it("falls back from the language to English and then to the key", async () => {
    await texts.changeLanguage("de");
    expect(t("Copy")).toBe("Kopieren");
    texts.addResourceBundle("en", "common", { "Only in English": "Only in English" }, true);
    expect(t("Only in English")).toBe("Only in English");
    expect(t("Nowhere at all")).toBe("Nowhere at all");
    await texts.changeLanguage("en");
  });

  it("fills placeholders and follows the language's plural rules", async () => {
    expect(t("Hello {{name}}", { ns: "history", name: "<b>x</b>" })).toBe("Hello <b>x</b>");
    expect(t("{{count}} entry", { ns: "history", count: 1 })).toBe("1 entry");
    expect(t("{{count}} entry", { ns: "history", count: 2 })).toBe("2 entries");
    texts.addResourceBundle("ptBR", "history", { "{{count}} entry_one": "{{count}} item", "{{count}} entry_other": "{{count}} itens" });
    await texts.changeLanguage("ptBR");
    expect(t("{{count}} entry", { ns: "history", count: 0 })).toBe("0 item");
    expect(t("{{count}} entry", { ns: "history", count: 5 })).toBe("5 itens");
    await texts.changeLanguage("en");
  });
});

const english = { ...bundled, ...screens };

describe("language files", () => {
  it("holds every namespace in English, and only English keys elsewhere", async () => {
    expect(Object.keys(english).toSorted()).toEqual([...NAMESPACES].toSorted());
    expect(Object.keys(LANGUAGE_FILES).toSorted()).toEqual(LANGUAGE_CODES.filter((code) => code !== "en").toSorted());
    for (const code of Object.keys(LANGUAGE_FILES)) {
      const file = (await LANGUAGE_FILES[code]()).default;
      for (const [namespace, entries] of Object.entries(file)) {
        // A plural form of a key ends in the language's category.
        const base = (key: string) => key.replace(/_(zero|one|two|few|many|other)$/, "");
        const known = Object.keys(english[namespace as keyof typeof english]).map(base);
        expect(Object.keys(entries ?? {}).filter((key) => !known.includes(base(key))), `${code}/${namespace}`).toEqual([]);
      }
    }
  });

  it("loads a file once and tries a failed one again", async () => {
    let calls = 0;
    const load = createFileCache({
      de: async () => {
        calls++;
        if (calls === 1) throw new Error("offline");
        return { default: { common: { Copy: "Kopieren" } } };
      },
    });
    await expect(load("de")).rejects.toThrow("offline");
    await expect(load("de")).resolves.toEqual({ common: { Copy: "Kopieren" } });
    await load("de");
    expect(calls).toBe(2);
    await expect(load("xx")).resolves.toEqual({});
  });
});

describe("typed text keys", () => {
  it("accepts English keys and rejects others at type-check time", () => {
    expect(texts.t("Copy")).toBe("Copy");
    // @ts-expect-error: English has no such text, so the type check fails
    expect(texts.t("No such text anywhere")).toBe("No such text anywhere");
  });
});
