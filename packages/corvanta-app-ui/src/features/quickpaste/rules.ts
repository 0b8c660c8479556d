// The quick-paste page's rules as pure functions over its state: what a key
// does, what a click does, how choosing works, when a remembered Enter fires
// and which entry stays selected when the list changes.

export interface QuickState {
  isSearchOpen: boolean;
  searchText: string;
  // -1 while the selection is in the pinned list.
  historyIndex: number;
  // -1 when no pinned entry is selected.
  pinnedIndex: number;
  isPinnedOpen: boolean;
  // Set by navigation keys and row clicks, cleared when a search starts.
  isKeyboardNavigation: boolean;
}

export const INITIAL_QUICK_STATE: QuickState = {
  isSearchOpen: false, searchText: "", historyIndex: 0, pinnedIndex: -1, isPinnedOpen: false, isKeyboardNavigation: false,
};

export interface KeyInput {
  key: string;
  code?: string;
  ctrl?: boolean;
  alt?: boolean;
  meta?: boolean;
  repeat?: boolean;
  composing?: boolean;
  // The search field holds the focus.
  inField?: boolean;
}

export interface ListSizes {
  history: number;
  pinned: number;
}

export type KeyEffect =
  | { kind: "pass" }
  | { kind: "none" }
  | { kind: "close" }
  | { kind: "enter" }
  | { kind: "choose"; index: number }
  | { kind: "focusSearch" }
  | { kind: "scroll" }
  | { kind: "scrollTop" };

export interface KeyResult {
  state: QuickState;
  effect: KeyEffect;
}

export const PAGE_STEP = 5;

const PASS: KeyEffect = { kind: "pass" };

function digitOf(input: KeyInput): number | null {
  const match = /^Digit(\d)$/.exec(input.code ?? "") ?? /^(\d)$/.exec(input.key);
  return match ? Number(match[1]) : null;
}

const isTypedCharacter = (input: KeyInput) =>
  input.key.length === 1 && /[\p{L}\p{N}]/u.test(input.key) && !input.ctrl && !input.meta && !input.alt && !input.composing;

// Selecting a history entry closes the pinned list.
const toHistory = (state: QuickState, index: number): QuickState =>
  ({ ...state, historyIndex: index, pinnedIndex: -1, isPinnedOpen: false, isKeyboardNavigation: true });

const clamp = (value: number, count: number) => Math.max(0, Math.min(count - 1, value));

function arrowUp(state: QuickState, sizes: ListSizes, isSearchActive: boolean): QuickState {
  if (state.historyIndex < 0 && state.pinnedIndex >= 0) return { ...state, pinnedIndex: Math.max(0, state.pinnedIndex - 1), isKeyboardNavigation: true };
  if (state.historyIndex > 0) return toHistory(state, Math.min(state.historyIndex, sizes.history) - 1);
  if (sizes.pinned > 0 && !isSearchActive && !state.isSearchOpen) {
    return { ...state, historyIndex: -1, pinnedIndex: sizes.pinned - 1, isPinnedOpen: true, isKeyboardNavigation: true };
  }
  return { ...state, isKeyboardNavigation: true };
}

function arrowDown(state: QuickState, sizes: ListSizes): QuickState {
  if (state.historyIndex < 0 && state.pinnedIndex >= 0) {
    if (state.pinnedIndex < sizes.pinned - 1) return { ...state, pinnedIndex: state.pinnedIndex + 1, isKeyboardNavigation: true };
    return toHistory(state, 0);
  }
  return toHistory(state, sizes.history === 0 ? 0 : clamp(state.historyIndex + 1, sizes.history));
}

function pageStep(state: QuickState, sizes: ListSizes, step: number): QuickState {
  return toHistory(state, sizes.history === 0 ? 0 : clamp(Math.max(0, state.historyIndex) + step, sizes.history));
}

function searchKey(state: QuickState, input: KeyInput): KeyResult {
  if (!state.isSearchOpen) return { state: { ...state, isSearchOpen: true, historyIndex: 0, pinnedIndex: -1, isKeyboardNavigation: false }, effect: { kind: "focusSearch" } };
  if (input.inField) return { state, effect: PASS };
  return { state: { ...state, isSearchOpen: false, searchText: "" }, effect: { kind: "none" } };
}

function escape(state: QuickState): KeyResult {
  if (!state.isSearchOpen) return { state, effect: { kind: "close" } };
  if (state.searchText !== "") return { state: { ...state, searchText: "" }, effect: { kind: "focusSearch" } };
  return { state: { ...state, isSearchOpen: false }, effect: { kind: "none" } };
}

// One key press on the page. Linux follows the Windows keys: Ctrl is the
// digit modifier and Ctrl+P closes also inside the search field.
export function quickKey(state: QuickState, input: KeyInput, sizes: ListSizes, isSearchActive: boolean): KeyResult {
  const key = input.key.toLowerCase();
  const digit = digitOf(input);
  if (input.ctrl && !input.alt && digit !== null) {
    const index = digit === 0 ? 9 : digit - 1;
    return { state, effect: index < sizes.history ? { kind: "choose", index } : { kind: "none" } };
  }
  if (key === "p" && ((input.ctrl || input.meta) || (input.alt && !input.inField))) {
    return { state, effect: input.repeat ? { kind: "none" } : { kind: "close" } };
  }
  if (input.key === "Escape") return escape(state);
  if (((input.ctrl || input.meta) && (key === "f" || key === "k")) || (input.key === "/" && !input.ctrl && !input.alt)) {
    return input.key === "/" && input.inField ? { state, effect: PASS } : searchKey(state, input);
  }
  const moved = (next: QuickState): KeyResult => ({ state: next, effect: { kind: "scroll" } });
  switch (input.key) {
    case "ArrowUp": return moved(arrowUp(state, sizes, isSearchActive));
    case "ArrowDown": return moved(arrowDown(state, sizes));
    case "PageUp": return moved(pageStep(state, sizes, -PAGE_STEP));
    case "PageDown": return moved(pageStep(state, sizes, PAGE_STEP));
    case "Home": return state.isSearchOpen ? { state, effect: PASS } : { state: toHistory(state, 0), effect: { kind: "scrollTop" } };
    case "Enter": return { state, effect: { kind: "enter" } };
    default: break;
  }
  if (input.inField || !isTypedCharacter(input)) return { state, effect: PASS };
  if (state.isSearchOpen) return { state: { ...state, searchText: state.searchText + input.key }, effect: { kind: "focusSearch" } };
  return { state: { ...state, isSearchOpen: true, searchText: input.key, pinnedIndex: -1, historyIndex: 0, isKeyboardNavigation: false }, effect: { kind: "focusSearch" } };
}

export interface ChooseSettings {
  isQuickPasteCopyOnly: boolean;
  isQuickPasteAutoClose: boolean;
}

export type ChooseMode = "copy" | "pasteAndClose" | "paste";

export function chooseMode(settings: ChooseSettings): ChooseMode {
  if (settings.isQuickPasteCopyOnly) return "copy";
  if (settings.isQuickPasteAutoClose) return "pasteAndClose";
  return "paste";
}

export interface ClickInput {
  kind: "single" | "double";
  shift: boolean;
  // Ctrl or Cmd held on a link while plain links are on.
  linkWithModifier: boolean;
  isSingleClickToCopyPaste: boolean;
  isSingleClickToCopyPasteQuickWindow: boolean;
  isSingleClickKeyboardFocus: boolean;
  hasTextSelection: boolean;
}

export type ClickResult = "choose" | "select" | "none";

export function quickClick(input: ClickInput): ClickResult {
  if (input.shift) return "none";
  const singleClickSetting = input.isSingleClickToCopyPaste || input.isSingleClickToCopyPasteQuickWindow;
  if (input.kind === "double") return singleClickSetting || input.linkWithModifier ? "none" : "choose";
  if (singleClickSetting && !input.isSingleClickKeyboardFocus && !input.hasTextSelection) return "choose";
  return "select";
}

export interface SearchFacts {
  // The text in the field now.
  fieldText: string;
  // The text the shown result was searched with.
  searchedText: string;
  // The found list is the answer for the searched text (not still fetching).
  isResultCurrent: boolean;
}

export const SEARCH_MIN = 2;
export const PENDING_ENTER_MS = 3000;

// Enter chooses at once only when the shown list belongs to the field's text.
export function isListSettled(facts: SearchFacts): boolean {
  if (facts.fieldText.length < SEARCH_MIN && facts.searchedText.length < SEARCH_MIN) return true;
  return facts.isResultCurrent && facts.fieldText === facts.searchedText;
}

export interface PendingEnter {
  text: string;
  time: number;
}

// A remembered Enter chooses when the list settles in time with the same text.
export function pendingFires(pending: PendingEnter | null, facts: SearchFacts, now: number): boolean {
  return pending !== null && now - pending.time <= PENDING_ENTER_MS && pending.text === facts.fieldText && isListSettled(facts);
}

// The index to select in the new list. With keyboard navigation the same
// entry is followed: the old list from the old index on, then the earlier
// entries backwards; the first one still present wins.
export function keptIndex(oldIds: readonly string[], newIds: readonly string[], oldIndex: number, options: { searchChanged: boolean; isKeyboardNavigation: boolean }): number {
  const limited = Math.max(0, Math.min(oldIndex, newIds.length - 1));
  if (options.searchChanged || !options.isKeyboardNavigation) return limited;
  const at = new Map(newIds.map((id, index) => [id, index]));
  const candidates = [...oldIds.slice(oldIndex), ...oldIds.slice(0, oldIndex).toReversed()];
  for (const id of candidates) {
    const found = at.get(id);
    if (found !== undefined) return found;
  }
  return limited;
}

// "100+" from the search's cap on.
export function foundCount(count: number): string {
  return count >= 100 ? "100+" : String(count);
}
