import { describe, expect, it } from "vitest";
import {
  chooseMode, INITIAL_QUICK_STATE, isListSettled, keptIndex, pendingFires, quickClick, quickKey,
  type ClickInput, type KeyInput, type QuickState,
} from "./rules";

const SIZES = { history: 20, pinned: 3 };
const state = (change: Partial<QuickState> = {}): QuickState => ({ ...INITIAL_QUICK_STATE, ...change });

describe("choosing", () => {
  it.each([
    [{ isQuickPasteCopyOnly: true, isQuickPasteAutoClose: true }, "copy"],
    [{ isQuickPasteCopyOnly: true, isQuickPasteAutoClose: false }, "copy"],
    [{ isQuickPasteCopyOnly: false, isQuickPasteAutoClose: true }, "pasteAndClose"],
    [{ isQuickPasteCopyOnly: false, isQuickPasteAutoClose: false }, "paste"],
  ])("%o chooses by %s", (settings, mode) => {
    expect(chooseMode(settings)).toBe(mode);
  });

  const click = (change: Partial<ClickInput>): ClickInput => ({
    kind: "single", shift: false, linkWithModifier: false, isSingleClickToCopyPaste: false,
    isSingleClickToCopyPasteQuickWindow: false, isSingleClickKeyboardFocus: false, hasTextSelection: false, ...change,
  });
  it.each([
    ["double click", click({ kind: "double" }), "choose"],
    ["single click", click({}), "select"],
    ["single click, single-click mode", click({ isSingleClickToCopyPaste: true }), "choose"],
    ["single click, quick-window single-click mode", click({ isSingleClickToCopyPasteQuickWindow: true }), "choose"],
    ["single click, keyboard focus clicking", click({ isSingleClickToCopyPaste: true, isSingleClickKeyboardFocus: true }), "select"],
    ["single click with text selected", click({ isSingleClickToCopyPaste: true, hasTextSelection: true }), "select"],
    ["double click in single-click mode", click({ kind: "double", isSingleClickToCopyPaste: true }), "none"],
    ["Ctrl double click on a plain link", click({ kind: "double", linkWithModifier: true }), "none"],
    ["Shift-click", click({ shift: true, isSingleClickToCopyPaste: true }), "none"],
    ["Shift double click", click({ kind: "double", shift: true }), "none"],
  ])("%s: %s", (_name, input, result) => {
    expect(quickClick(input)).toBe(result);
  });
});

describe("keys", () => {
  const press = (from: QuickState, input: KeyInput, sizes = SIZES, searchActive = false) => quickKey(from, input, sizes, searchActive);

  it.each<[string, QuickState, KeyInput, Partial<QuickState>, string]>([
    ["a letter opens the search", state(), { key: "a" }, { isSearchOpen: true, searchText: "a" }, "focusSearch"],
    ["a letter before the field has the focus is appended", state({ isSearchOpen: true, searchText: "a" }), { key: "b" }, { searchText: "ab" }, "focusSearch"],
    ["a letter in the field is the field's", state({ isSearchOpen: true, searchText: "a" }), { key: "b", inField: true }, { searchText: "a" }, "pass"],
    ["Alt+letter is not typed", state(), { key: "x", alt: true }, { isSearchOpen: false }, "pass"],
    ["composing is not typed", state(), { key: "a", composing: true }, { isSearchOpen: false }, "pass"],
    ["Escape clears the text", state({ isSearchOpen: true, searchText: "ab" }), { key: "Escape", inField: true }, { searchText: "", isSearchOpen: true }, "focusSearch"],
    ["Escape on an empty search closes it", state({ isSearchOpen: true }), { key: "Escape", inField: true }, { isSearchOpen: false }, "none"],
    ["Escape with the search closed closes the window", state(), { key: "Escape" }, {}, "close"],
    ["Ctrl+P closes", state(), { key: "p", ctrl: true }, {}, "close"],
    ["Ctrl+P closes inside the field too", state({ isSearchOpen: true }), { key: "p", ctrl: true, inField: true }, {}, "close"],
    ["a repeated Ctrl+P does not", state(), { key: "p", ctrl: true, repeat: true }, {}, "none"],
    ["Alt+P closes outside the field", state(), { key: "p", alt: true }, {}, "close"],
    ["Alt+P in the field is the field's", state({ isSearchOpen: true }), { key: "p", alt: true, inField: true }, {}, "pass"],
    ["Ctrl+F opens the search", state({ historyIndex: -1, pinnedIndex: 1 }), { key: "f", ctrl: true }, { isSearchOpen: true, pinnedIndex: -1, historyIndex: 0 }, "focusSearch"],
    ["/ outside the field closes an open search", state({ isSearchOpen: true }), { key: "/" }, { isSearchOpen: false }, "none"],
    ["/ in the field is typed", state({ isSearchOpen: true }), { key: "/", inField: true }, { isSearchOpen: true }, "pass"],
    ["Ctrl+K in the field is the field's", state({ isSearchOpen: true }), { key: "k", ctrl: true, inField: true }, { isSearchOpen: true }, "pass"],
    ["Arrow Up at the top opens the pinned list at its last entry", state(), { key: "ArrowUp" }, { historyIndex: -1, pinnedIndex: 2, isPinnedOpen: true }, "scroll"],
    ["Arrow Up in the pinned list stays at its first", state({ historyIndex: -1, pinnedIndex: 0, isPinnedOpen: true }), { key: "ArrowUp" }, { pinnedIndex: 0 }, "scroll"],
    ["Arrow Down from the last pinned entry returns to the history", state({ historyIndex: -1, pinnedIndex: 2, isPinnedOpen: true }), { key: "ArrowDown" }, { historyIndex: 0, pinnedIndex: -1, isPinnedOpen: false }, "scroll"],
    ["Arrow Down moves in the pinned list", state({ historyIndex: -1, pinnedIndex: 0, isPinnedOpen: true }), { key: "ArrowDown" }, { pinnedIndex: 1, isPinnedOpen: true }, "scroll"],
    ["Arrow Down stops at the last entry", state({ historyIndex: 19 }), { key: "ArrowDown" }, { historyIndex: 19 }, "scroll"],
    ["Page Down moves 5", state({ historyIndex: 2 }), { key: "PageDown" }, { historyIndex: 7, isKeyboardNavigation: true }, "scroll"],
    ["Page Down stops at the last", state({ historyIndex: 17 }), { key: "PageDown" }, { historyIndex: 19 }, "scroll"],
    ["Page Up stops at the first", state({ historyIndex: 3 }), { key: "PageUp" }, { historyIndex: 0 }, "scroll"],
    ["Page Up leaves the pinned list", state({ historyIndex: -1, pinnedIndex: 1, isPinnedOpen: true }), { key: "PageUp" }, { historyIndex: 0, isPinnedOpen: false }, "scroll"],
    ["Home goes to the first entry", state({ historyIndex: 12 }), { key: "Home" }, { historyIndex: 0 }, "scrollTop"],
    ["Home in an open search is the field's", state({ isSearchOpen: true, historyIndex: 4 }), { key: "Home", inField: true }, { historyIndex: 4 }, "pass"],
    ["Enter asks to choose", state(), { key: "Enter", inField: true }, {}, "enter"],
  ])("%s", (_name, from, input, expected, effect) => {
    const result = press(from, input);
    expect(result.effect.kind).toBe(effect);
    expect(result.state).toMatchObject(expected);
  });

  it("Arrow Up never opens the pinned list during a search, nor without pinned entries", () => {
    expect(press(state({ isSearchOpen: true }), { key: "ArrowUp", inField: true }).state.isPinnedOpen).toBe(false);
    expect(press(state(), { key: "ArrowUp" }, SIZES, true).state.historyIndex).toBe(0);
    expect(press(state(), { key: "ArrowUp" }, { history: 5, pinned: 0 }).state).toMatchObject({ historyIndex: 0, isPinnedOpen: false });
  });

  it.each([
    ["Digit1", 0], ["Digit2", 1], ["Digit9", 8], ["Digit0", 9],
  ])("Ctrl+%s chooses the entry at %i, also in the field", (code, index) => {
    const result = press(state({ isSearchOpen: true }), { key: code.slice(5), code, ctrl: true, inField: true });
    expect(result.effect).toEqual({ kind: "choose", index });
  });

  it("Ctrl+digit beyond the list does nothing", () => {
    expect(press(state(), { key: "1", code: "Digit1", ctrl: true }, { history: 0, pinned: 0 }).effect.kind).toBe("none");
    expect(press(state(), { key: "0", code: "Digit0", ctrl: true }, { history: 9, pinned: 0 }).effect.kind).toBe("none");
  });

  it("typing a search clears the keyboard-navigation flag; arrows set it", () => {
    const typed = press(state({ isKeyboardNavigation: true, historyIndex: 5 }), { key: "q" }).state;
    expect(typed).toMatchObject({ isKeyboardNavigation: false, historyIndex: 0 });
    expect(press(typed, { key: "ArrowDown", inField: true }).state.isKeyboardNavigation).toBe(true);
  });
});

describe("Enter while a search settles", () => {
  const facts = (fieldText: string, searchedText: string, isResultCurrent = true) => ({ fieldText, searchedText, isResultCurrent });

  it.each([
    ["no search", facts("", ""), true],
    ["one character", facts("a", "", false), true],
    ["the result of the same text", facts("apple", "apple"), true],
    ["the debounce has not caught up", facts("apple", "app"), false],
    ["the result is still fetching", facts("apple", "apple", false), false],
    ["text just grew past one character", facts("ap", "a"), false],
  ])("%s: settled %s", (_name, given, settled) => {
    expect(isListSettled(given)).toBe(settled);
  });

  it.each([
    ["settles in time with the same text", { text: "apple", time: 0 }, facts("apple", "apple"), 2999, true],
    ["settles at 3000 ms", { text: "apple", time: 0 }, facts("apple", "apple"), 3000, true],
    ["settles too late", { text: "apple", time: 0 }, facts("apple", "apple"), 3001, false],
    ["the text changed", { text: "apple", time: 0 }, facts("apples", "apples"), 100, false],
    ["not settled yet", { text: "apple", time: 0 }, facts("apple", "app"), 100, false],
    ["nothing remembered", null, facts("apple", "apple"), 100, false],
  ])("%s", (_name, pending, given, now, fires) => {
    expect(pendingFires(pending, given, now)).toBe(fires);
  });
});

describe("keeping the selection across list updates", () => {
  const keyboard = { searchChanged: false, isKeyboardNavigation: true };
  it.each<[string, string[], string[], number, typeof keyboard, number]>([
    ["a capture above: the same entry", ["a", "b", "c"], ["n", "a", "b", "c"], 1, keyboard, 2],
    ["the entry left: the next old one still there", ["a", "b", "c", "d"], ["a", "d"], 1, keyboard, 1],
    ["the later ones left: earlier entries backwards", ["a", "b", "c", "d"], ["x", "b"], 3, keyboard, 1],
    ["nothing left: the index, limited", ["a", "b", "c"], ["x", "y"], 2, keyboard, 1],
    ["without keyboard navigation: only limited", ["a", "b", "c"], ["n", "a", "b", "c"], 1, { ...keyboard, isKeyboardNavigation: false }, 1],
    ["a changed search: only limited", ["a", "b", "c"], ["c"], 2, { ...keyboard, searchChanged: true }, 0],
    ["an empty list", ["a"], [], 0, keyboard, 0],
  ])("%s", (_name, oldIds, newIds, oldIndex, options, expected) => {
    expect(keptIndex(oldIds, newIds, oldIndex, options)).toBe(expected);
  });
});
