import { describe, expect, it } from "vitest";
import { barMove, barZone, buildDateText, escapeMayHide, menuCollections, shortcutFor, type EscapeFacts, type ShortcutKey } from "./rules";

describe("build date", () => {
  it("shows the build time as month name, comma, year", () => {
    expect(buildDateText()).toBe("December, 2026");
    expect(buildDateText(Date.UTC(2025, 0, 31, 23, 59))).toBe("January, 2025");
    expect(buildDateText(undefined, "de")).toBe("Dezember, 2026");
  });
});

describe("collections menu order", () => {
  const collection = (collectionId: string, isEnabled: boolean, createdAt: number) => ({ collectionId, title: collectionId, isEnabled, isSelected: false, createdAt });
  const list = [collection("late", true, 30), collection("off-old", false, 5), collection("early", true, 10), collection("off-new", false, 40)];
  it.each([
    [false, ["early", "late"]],
    [true, ["early", "late", "off-old", "off-new"]],
  ])("showing disabled %s: %o", (showDisabled, ids) => {
    expect(menuCollections(list, showDisabled).map((item) => item.collectionId)).toEqual(ids);
  });
});

describe("hiding by Escape", () => {
  const none: EscapeFacts = {
    modifier: false, repeat: false, composing: false, pointerHeld: false, editableFocus: false, textSelected: false, layerOpen: false, viewKeyboardState: false,
  };
  it("hides when nothing holds the Escape", () => {
    expect(escapeMayHide(none)).toBe(true);
  });
  it.each(Object.keys(none) as (keyof EscapeFacts)[])("does not hide with %s", (condition) => {
    expect(escapeMayHide({ ...none, [condition]: true })).toBe(false);
  });
});

describe("hidden title bar", () => {
  it.each([
    [0, "edge"], [16, "edge"], [17, "bar"], [41, "bar"], [42, "outside"], [300, "outside"],
  ] as const)("y %i is %s", (y, zone) => {
    expect(barZone(y)).toBe(zone);
  });
  it.each([
    ["edge", false, false, "show"], ["bar", false, false, "keep"], ["outside", false, false, "hide"],
    ["outside", true, false, "keep"], ["outside", false, true, "keep"],
  ] as const)("a move in %s (button %s, busy %s) does %s", (zone, button, busy, result) => {
    expect(barMove(zone, button, busy)).toBe(result);
  });
});

describe("shortcuts", () => {
  const k = (key: string, mods: Partial<ShortcutKey> = {}): ShortcutKey => ({ key, code: /^[a-z]$/.test(key) ? `Key${key.toUpperCase()}` : undefined, ...mods });
  it.each<[string, ShortcutKey, string | null, string | null]>([
    ["Ctrl+B", k("b", { ctrl: true }), "history", "history"],
    ["Alt+M", k("m", { alt: true }), "menu", "menu"],
    ["Meta+L", k("l", { meta: true }), "lock", "lock"],
    ["Ctrl+Alt+P", k("p", { ctrl: true, alt: true }), "swapPanels", "swapPanels"],
    ["Ctrl+P", k("p", { ctrl: true }), "playOrQuickPaste", "play"],
    ["Alt+P", k("p", { alt: true }), "playOrQuickPaste", "play"],
    ["Ctrl+]", { key: "]", ctrl: true }, "nextTrack", "nextTrack"],
    ["Alt+[", { key: "[", alt: true }, "previousTrack", "previousTrack"],
    ["Alt+C", k("c", { alt: true }), "collections", null],
    ["Alt+H", k("h", { alt: true }), "historySettings", null],
    ["Alt+U", k("u", { alt: true }), "preferences", null],
    ["Ctrl+Q", k("q", { ctrl: true }), "quit", "hide"],
    ["Ctrl+W", k("w", { ctrl: true }), "hide", "hide"],
    ["Ctrl+N", k("n", { ctrl: true }), "split", "split"],
    ["Alt+N", k("n", { alt: true }), "split", "split"],
    ["Ctrl+K", k("k", { ctrl: true }), "search", null],
    ["/", { key: "/" }, "search", null],
    ["/ in a field", { key: "/", inField: true }, null, null],
    ["a letter", k("h"), null, null],
    ["Ctrl+H (a hint only)", k("h", { ctrl: true }), null, null],
    ["Alt+R (a hint only)", k("r", { alt: true }), null, null],
  ])("%s: main %s, history %s", (_name, input, main, history) => {
    expect(shortcutFor(input, "main")).toBe(main);
    expect(shortcutFor(input, "history")).toBe(history);
  });

  it("reads the letter from the key's position, so Alt-modified characters still match", () => {
    expect(shortcutFor({ key: "˙", code: "KeyH", alt: true }, "main")).toBe("historySettings");
  });
});
