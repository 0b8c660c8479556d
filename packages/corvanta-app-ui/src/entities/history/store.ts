// `clipboardHistoryStore`: the lists one page shows, the copy and paste marks
// every row watches, and the panel state the keyboard, menus and rows share.
// Page-independent: the quick-paste page uses the same store.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import { settings } from "../../state/settings";
import { heldBackCount, withoutIds, type HistoryEntry, type Lists } from "./entries";
import { timeLabelCache } from "./time_labels";

export type FocusArea = "history" | "pinned" | "pinnedClips" | "board" | null;

// Where the dragged row stood and where the pointer took hold of it.
export interface DragBox { left: number; top: number; width: number; grabX: number; grabY: number }

export interface HistoryState extends Lists {
  linkInProgress: string[];
  linkErrors: string[];
  // Marks of Part copy/paste: "" when none.
  copiedItem: string;
  pastedItem: string;
  pastingCountDown: number;
  savedItem: string;
  specialCopiedItem: string;
  specialPastedItem: string;
  specialPastingCountDown: number;
  specialDoneCount: number;
  // Panel state of the page.
  searchText: string;
  // The search text after its 300 ms pause.
  debouncedText: string;
  filters: string[];
  codeFilters: string[];
  appFilters: string[];
  selectedIds: string[];
  isMultiSelect: boolean;
  armedDelete: string;
  focusArea: FocusArea;
  keyboardId: string | null;
  pinnedIndex: number;
  // The pinned section was opened by the keyboard and closes when the keyboard leaves it.
  pinnedOpenedByKeyboard: boolean;
  hoveredId: string | null;
  menuId: string | null;
  expandedIds: string[];
  wrappedIds: string[];
  brokenImageIds: string[];
  draggingId: string | null;
  dropTarget: string | null;
  // Where the pointer carries the dragged entries.
  dragPoint: { x: number; y: number } | null;
  dragBox: DragBox | null;
  // After the drop: the preview fades over a target, or slides back to its row.
  dragEnd: "target" | "return" | null;
  // True once the paged query has answered.
  isFirstPageLoaded: boolean;
}

export function initialHistoryState(): HistoryState {
  return {
    clipboardHistory: [], newClipboardHistory: [], newClipboardHistoryCount: 0, foundClipboardHistory: [],
    linkInProgress: [], linkErrors: [],
    copiedItem: "", pastedItem: "", pastingCountDown: 0, savedItem: "",
    specialCopiedItem: "", specialPastedItem: "", specialPastingCountDown: 0, specialDoneCount: 0,
    searchText: "", debouncedText: "", filters: [], codeFilters: [], appFilters: [],
    selectedIds: [], isMultiSelect: false, armedDelete: "",
    focusArea: null, keyboardId: null, pinnedIndex: -1, pinnedOpenedByKeyboard: false, hoveredId: null, menuId: null,
    expandedIds: [], wrappedIds: [], brokenImageIds: [], draggingId: null, dropTarget: null, dragPoint: null, dragBox: null, dragEnd: null,
    isFirstPageLoaded: false,
  };
}

export const clipboardHistoryStore = createStore<HistoryState>()(() => initialHistoryState());

export function useHistory<T>(selector: (state: HistoryState) => T): T {
  return useStore(clipboardHistoryStore, selector);
}

export const historyState = () => clipboardHistoryStore.getState();
export const setHistoryState = (change: Partial<HistoryState>) => clipboardHistoryStore.setState(change);

const isAutoUpdate = () => settings().isHistoryAutoUpdateOnCaputureEnabled;
const language = () => settings().userSelectedLanguage || "en";

// Applies a fetched list: held back while automatic update is off (frozen).
export function setClipboardHistory(list: HistoryEntry[], force = false, isFound = false, now = Date.now()) {
  const state = historyState();
  const frozen = !isAutoUpdate() && state.clipboardHistory.length > 0 && !force;
  if (frozen) {
    const shown = timeLabelCache.label(state.clipboardHistory, now, language());
    setHistoryState({
      clipboardHistory: shown,
      newClipboardHistory: list,
      newClipboardHistoryCount: heldBackCount(list, shown[0]),
    });
    return;
  }
  const labelled = timeLabelCache.label(list, now, language());
  if (isFound) setHistoryState({ foundClipboardHistory: labelled });
  else setHistoryState({ clipboardHistory: labelled, newClipboardHistory: [], newClipboardHistoryCount: 0 });
}

export function removeFromShownClipboardHistory(ids: string[]) {
  setHistoryState(withoutIds(historyState(), ids));
}

type ScrollListener = () => void;
const scrollListeners = new Set<ScrollListener>();

// The list registers how it scrolls to its top; answers the unsubscribe.
export function onScrollToTop(listener: ScrollListener): () => void {
  scrollListeners.add(listener);
  return () => scrollListeners.delete(listener);
}

export function scrollToTopHistoryList(force = false) {
  if (!force && !isAutoUpdate()) return;
  scrollListeners.forEach((listener) => listener());
}

export function updateClipboardHistory(scroll = true) {
  const state = historyState();
  setClipboardHistory(state.newClipboardHistory.length > 0 ? state.newClipboardHistory : state.clipboardHistory, true);
  if (scroll) scrollToTopHistoryList(true);
}

export function appendOlder(rows: HistoryEntry[]) {
  const shown = historyState().clipboardHistory;
  setHistoryState({ clipboardHistory: [...shown, ...timeLabelCache.label(rows, Date.now(), language())] });
}

export function toggleIn(list: string[], id: string): string[] {
  return list.includes(id) ? list.filter((other) => other !== id) : [...list, id];
}

export function toggleSelected(id: string) {
  setHistoryState({ selectedIds: toggleIn(historyState().selectedIds, id) });
}

export function clearSearch() {
  setHistoryState({ searchText: "", debouncedText: "", filters: [], codeFilters: [], appFilters: [] });
}

// The list the keys and digit shortcuts work on.
export function shownList(state: HistoryState, isSearchActive: boolean): HistoryEntry[] {
  return isSearchActive ? state.foundClipboardHistory : state.clipboardHistory;
}

// The entry of this id in the list shown (the found one during a search),
// else among the pinned ones; the caller draws again only when it changes.
export function useShownEntry(id: string | null, isSearchActive: boolean, pinned: HistoryEntry[]): HistoryEntry | undefined {
  const listed = useHistory((state) => (id ? shownList(state, isSearchActive).find((entry) => entry.historyId === id) : undefined));
  return listed ?? (id ? pinned.find((entry) => entry.historyId === id) : undefined);
}

export const isSearchActiveIn = (debounced: string, filters: string[]) => debounced.length >= 2 || filters.length > 0;
