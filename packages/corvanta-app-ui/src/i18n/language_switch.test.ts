import { describe, expect, it, vi } from "vitest";
import { createLanguageSwitcher, type LanguageSwitchSteps } from "./language_switch";

function deferred() {
  let resolve!: () => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<void>((ok, fail) => ((resolve = ok), (reject = fail)));
  return { promise, resolve, reject };
}

function steps(loads: Record<string, ReturnType<typeof deferred>>, loaded: Set<string>, failing = new Set<string>()): LanguageSwitchSteps & { switched: string[] } {
  const switched: string[] = [];
  return {
    switched,
    hasFile: (code) => code !== "en",
    load: (code) => (failing.has(code) ? Promise.reject(new Error("offline")) : loads[code]?.promise ?? Promise.resolve()),
    hasCommonTexts: (code) => loaded.has(code),
    switchTo: async (code, fromOther) => void switched.push(fromOther ? `${code} (other window)` : code),
    log: vi.fn(),
  };
}

describe("the language switch", () => {
  it("ends in the newest choice even when an older file arrives last", async () => {
    const loads = { de: deferred(), ja: deferred() };
    const switcher = steps(loads, new Set(["de", "ja"]));
    const languages = createLanguageSwitcher(switcher);
    const german = languages.change("de");
    const japanese = languages.change("ja");
    expect(languages.pending()).toBe("ja");
    loads.ja.resolve();
    await japanese;
    loads.de.resolve();
    await german;
    expect(switcher.switched).toEqual(["ja"]);
    expect(languages.pending()).toBeNull();
  });

  it.each([
    ["an empty code does nothing", "", [], false],
    ["a file that failed to load keeps the current language", "fr", [], true],
    ["English needs no file", "en", ["en"], false],
    ["a loaded language switches", "de", ["de"], false],
  ])("%s", async (_name, code, expected, logged) => {
    const switcher = steps({}, new Set(["de"]), new Set(["fr"]));
    await createLanguageSwitcher(switcher).change(code);
    expect(switcher.switched).toEqual(expected);
    expect((switcher.log as ReturnType<typeof vi.fn>).mock.calls.length > 0).toBe(logged);
  });

  it("remembers a switch that came from another window", async () => {
    const switcher = steps({}, new Set(["de"]));
    await createLanguageSwitcher(switcher).change("de", true);
    expect(switcher.switched).toEqual(["de (other window)"]);
  });
});
