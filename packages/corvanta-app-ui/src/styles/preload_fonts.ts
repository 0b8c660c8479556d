// The fonts a page asks for before its first view: the main and history
// pages the interface's three weights, the monospace font and the flag font;
// the quick-paste page the monospace font only. They load through the rules
// of fonts.css, so each file is fetched once: a preload link was fetched a
// second time for the rule, as the view keeps no resource cache. Other faces
// (further scripts) load when a text in their script is shown.

// A flag pair: the flag font covers only the regional indicators.
const FLAG_SAMPLE = "\u{1F1FA}\u{1F1F8}";

export const PRELOADED_FONTS: Record<"main" | "quickpaste", [font: string, sample?: string][]> = {
  main: [['400 1em "Inter"'], ['500 1em "Inter"'], ['600 1em "Inter"'], ['1em "Source Code Pro"'],
    ['1em "Twemoji Country Flags"', FLAG_SAMPLE]],
  quickpaste: [['1em "Source Code Pro"']],
};

export function preloadFonts(page: "main" | "quickpaste") {
  if (typeof document === "undefined" || !document.fonts) return;
  for (const [font, sample] of PRELOADED_FONTS[page]) {
    document.fonts.load(font, sample).catch((error: unknown) => console.error("Failed to load the font " + font + ":", error));
  }
}
