import { readFileSync } from "node:fs";
import { join } from "node:path";
import { afterEach, describe, expect, it, vi } from "vitest";
import { PRELOADED_FONTS, preloadFonts } from "./preload_fonts";

// The faces fonts.css declares: family, weight (or range) and the code points it covers.
function declaredFaces() {
  const css = readFileSync(join(import.meta.dirname, "fonts.css"), "utf8");
  return [...css.matchAll(/@font-face\s*{([^}]*)}/g)].map(([, body]) => ({
    family: /font-family:\s*"([^"]+)"/.exec(body)![1],
    weight: /font-weight:\s*([^;]+);/.exec(body)?.[1].trim() ?? "400",
    ranges: /unicode-range:\s*([^;]+);/.exec(body)?.[1].split(",").map((range) => range.trim()) ?? ["U+0-10FFFF"],
  }));
}

function covers(ranges: string[], code: number) {
  return ranges.some((range) => {
    const [low, high = low] = range.slice(2).split("-").map((hex) => parseInt(hex, 16));
    return code >= low && code <= high;
  });
}

// A face of a weight range ("400 600") serves every weight within it.
function serves(faceWeight: string, weight: string) {
  const [low, high = low] = faceWeight === "normal" ? ["400"] : faceWeight.split(" ");
  return Number(low) <= Number(weight) && Number(weight) <= Number(high);
}

function withFonts(load: (font: string, text?: string) => Promise<unknown>) {
  Object.defineProperty(document, "fonts", { value: { load: vi.fn(load) }, configurable: true });
  return (document as unknown as { fonts: { load: ReturnType<typeof vi.fn> } }).fonts.load;
}

afterEach(() => { Reflect.deleteProperty(document, "fonts"); vi.restoreAllMocks(); });

describe("preloadFonts", () => {
  it.each([
    ["main", ['400 1em "Inter"', '500 1em "Inter"', '600 1em "Inter"', '1em "Source Code Pro"', '1em "Twemoji Country Flags"']],
    ["quickpaste", ['1em "Source Code Pro"']],
  ] as const)("the %s page asks once for each of its fonts", (page, fonts) => {
    const load = withFonts(() => Promise.resolve([]));
    preloadFonts(page);
    expect(load.mock.calls.map(([font]) => font)).toEqual(fonts);
  });

  // A face that no rule declares, or whose range misses the sample, would load nothing.
  it("asks only for faces fonts.css declares, each matched by exactly one rule for its sample", () => {
    const faces = declaredFaces();
    for (const [font, sample = " "] of Object.values(PRELOADED_FONTS).flat()) {
      const [, weight = "400", family] = /^(?:(\d+) )?1em "([^"]+)"$/.exec(font)!;
      const matching = faces.filter((face) => face.family === family && covers(face.ranges, sample.codePointAt(0)!)
        && serves(face.weight, weight));
      expect({ font, rules: matching.length }).toEqual({ font, rules: 1 });
    }
  });

  it("a font that fails to load is logged, not thrown", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    withFonts(() => Promise.reject(new Error("gone")));
    expect(() => preloadFonts("quickpaste")).not.toThrow();
    await vi.waitFor(() => expect(logged).toHaveBeenCalledWith(expect.stringContaining("Source Code Pro"), expect.any(Error)));
  });
});
