import { describe, expect, it } from "vitest";
import { LANGUAGE_CODES, languageFromTag, pluralLocale } from "./languages";

describe("the language of the operating system", () => {
  it.each([
    ["en-US", "en"], ["pt-PT", "ptBR"], ["pt-BR", "ptBR"], ["zh-HK", "zhTW"], ["zh-Hant-TW", "zhTW"], ["ZH-tw", "zhTW"],
    ["zh-Hans-CN", "zhCN"], ["zh", "zhCN"], ["sv-SE", "en"], ["es-AR", "esES"], ["nl-BE", "nl"], ["uk-UA", "uk"],
    ["ja-JP", "ja"], ["id", "id"], ["zh-Hantx", "zhCN"], ["", "en"], [undefined, "en"],
  ])("%s gives %s", (tag, code) => {
    expect(languageFromTag(tag)).toBe(code);
  });

  it("has fourteen languages, English first", () => {
    expect(LANGUAGE_CODES).toHaveLength(14);
    expect(LANGUAGE_CODES[0]).toBe("en");
  });

  it.each([["ptBR", "pt-BR"], ["esES", "es-ES"], ["zhTW", "zh-Hant"], ["de", "de"]])("%s counts plurals as %s", (code, tag) => {
    expect(pluralLocale(code)).toBe(tag);
  });
});
