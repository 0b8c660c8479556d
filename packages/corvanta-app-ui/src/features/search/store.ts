// The global search's state: whether the panel is open, the typed text, the
// term it settled on 300 ms later, the shown group and the selection.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import type { Group } from "./matching";
import type { Selection } from "./keys";
import { globalSearchUsed } from "../../state/page_subscriptions";

export const SETTLE_MS = 300;

export interface SearchState extends Selection {
  isOpen: boolean;
  text: string;
  term: string;
  // The term the panel had when it last closed, for other screens.
  lastTerm: string;
  // Bumped to move the focus into the field with the caret at the end.
  focusRequest: number;
}

export const searchStore = createStore<SearchState>()(() => ({
  isOpen: false, text: "", term: "", lastTerm: "", focusRequest: 0, group: "clips", selected: null,
}));

export const useSearch = <T,>(selector: (state: SearchState) => T): T => useStore(searchStore, selector);
export const searchState = () => searchStore.getState();


let settleTimer: ReturnType<typeof setTimeout> | undefined;

function settle() {
  const { text, term } = searchState();
  if (text === term) return;
  searchStore.setState({ term: text, selected: null });
  if (text.replace(/\s/gu, "").length > 1) globalSearchUsed.emit();
}

export function setText(text: string) {
  searchStore.setState({ text });
  clearTimeout(settleTimer);
  settleTimer = setTimeout(settle, SETTLE_MS);
}

export const CLOSE_AFTER_MS = 1000;
let closeTimer: ReturnType<typeof setTimeout> | undefined;

// Closes the panel a second after a result was used.
export function closeSoon() {
  clearTimeout(closeTimer);
  closeTimer = setTimeout(closeSearch, CLOSE_AFTER_MS);
}

export function openSearch(text?: string) {
  clearTimeout(closeTimer);
  const focusRequest = searchState().focusRequest + 1;
  searchStore.setState({ isOpen: true, focusRequest });
  if (text !== undefined) setText(text);
}

export function closeSearch() {
  const { isOpen, term, text } = searchState();
  if (!isOpen) return;
  clearTimeout(settleTimer);
  clearTimeout(closeTimer);
  searchStore.setState({ isOpen: false, lastTerm: text || term, text: "", term: "", selected: null });
  const active = document.activeElement;
  if (active instanceof HTMLElement && active.id === "global-search") active.blur();
}

// Mod+K and "/".
export function toggleSearch() {
  if (searchState().isOpen) closeSearch();
  else openSearch();
}

export function showGroup(group: Group) {
  if (searchState().group !== group) searchStore.setState({ group, selected: null });
}

export function select(selected: number | null) {
  searchStore.setState({ selected });
}
