// `collectionsStore`: the active collection's tabs, clips and menu entries
// (shared with the menu editor), and the dashboard's page state.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import type { Collection, Tab } from "../../bridge/records.generated";
import { boardTree, chooseCurrentTab, CURRENT_TABS_KEY, patchedTree, shareRecords, shareTree, type BoardNode, type ClipItem } from "./tree";

// Where the boards' keyboard focus is.
export interface BoardKeys {
  focusArea: "history" | "pinnedClips" | "board" | "pinned" | null;
  boardId: string | null;
  clipId: string | null;
  pinnedIndex: number;
}

export const NO_BOARD_KEYS: BoardKeys = { focusArea: null, boardId: null, clipId: null, pinnedIndex: -1 };

export interface CollectionsState {
  collections: Collection[];
  currentCollectionId: string | null;
  tabs: Tab[];
  currentTab: string | null;
  clipItems: ClipItem[];
  // Derived from `clipItems`: the pinned clips in their order.
  pinnedClips: ClipItem[];
  menuItems: unknown[];
  tabsLoaded: boolean;
  clipItemsLoaded: boolean;
  menuItemsLoaded: boolean;
}

export const collectionsStore = createStore<CollectionsState>()(() => ({
  collections: [], currentCollectionId: null, tabs: [], currentTab: null, clipItems: [], pinnedClips: [], menuItems: [],
  tabsLoaded: false, clipItemsLoaded: false, menuItemsLoaded: false,
}));

export const useCollections = <T,>(selector: (state: CollectionsState) => T): T => useStore(collectionsStore, selector);
export const collections = () => collectionsStore.getState();

export const pinnedClips = (items: ClipItem[]) =>
  items.filter((item) => item.isClip && item.isPinned).toSorted((a, b) => (a.pinnedOrderNumber ?? 0) - (b.pinnedOrderNumber ?? 0));

function storedTab(): string | null {
  try { return localStorage.getItem(CURRENT_TABS_KEY); } catch { return null; }
}

export function setCollections(list: Collection[]) {
  collectionsStore.setState({ collections: list, currentCollectionId: list.find((item) => item.isSelected)?.collectionId ?? null });
}

export function setTabs(tabs: Tab[], collectionId: string | null) {
  const state = collections();
  const currentTab = chooseCurrentTab(tabs, state.currentTab, storedTab(), collectionId);
  collectionsStore.setState({
    tabs: tabs.toSorted((a, b) => a.tabOrderNumber - b.tabOrderNumber), currentTab, tabsLoaded: true,
    currentCollectionId: collectionId ?? state.currentCollectionId,
  });
}

export function setCurrentTab(tabId: string) {
  const { currentCollectionId } = collections();
  if (currentCollectionId) {
    try { localStorage.setItem(CURRENT_TABS_KEY, `${currentCollectionId}:::${tabId}`); } catch { /* storage full or off */ }
  }
  collectionsStore.setState({ currentTab: tabId });
  setDashboard({ expandedBoardId: null });
}

// Records that did not change keep their objects, so that only the cards of
// changed clips draw again.
export function setClipItems(items: ClipItem[]) {
  const state = collections();
  const clipItems = shareRecords(state.clipItems, items);
  if (clipItems === state.clipItems && state.clipItemsLoaded) return;
  const pinned = pinnedClips(clipItems);
  const samePinned = pinned.length === state.pinnedClips.length && pinned.every((clip, at) => clip === state.pinnedClips[at]);
  collectionsStore.setState({ clipItems, clipItemsLoaded: true, pinnedClips: samePinned ? state.pinnedClips : pinned });
}

// A change the back end answered "ok" to, applied to the shown record until
// the refetched list arrives (only fields the record has).
export function patchClipItem(itemId: string, fields: object) {
  const { clipItems } = collections();
  const known = Object.entries(fields).filter(([key]) => key !== "itemId");
  setClipItems(clipItems.map((item) => (item.itemId === itemId && known.every(([key]) => key in item) ? { ...item, ...Object.fromEntries(known) } : item)));
}

let lastTree: { items: ClipItem[]; tabId: string | null; tree: BoardNode[] } = { items: [], tabId: null, tree: [] };

// The current tab's board tree, keeping every node that did not change since
// the last one so that memoised boards and cards skip drawing; a change of
// records in their places (a live move) rebuilds only the boards holding them.
export function sharedBoardTree(items: ClipItem[], tabId: string | null): BoardNode[] {
  if (items === lastTree.items && tabId === lastTree.tabId) return lastTree.tree;
  const patched = tabId && tabId === lastTree.tabId ? patchedTree(lastTree.items, lastTree.tree, items, tabId) : null;
  const tree = patched ?? shareTree(lastTree.tree, tabId ? boardTree(items, tabId) : []);
  lastTree = { items, tabId, tree };
  return tree;
}

export const DEBOUNCE_MS = 300;
let pending: ClipItem[] | null = null;
let debounceTimer: ReturnType<typeof setTimeout> | undefined;

// Live moves while dragging: the first at once, then at most every 300 ms.
export function setClipItemsDebounced(items: ClipItem[]) {
  if (debounceTimer === undefined) {
    setClipItems(items);
    debounceTimer = setTimeout(flushDebounced, DEBOUNCE_MS);
  } else pending = items;
}

export function flushDebounced() {
  clearTimeout(debounceTimer);
  debounceTimer = undefined;
  if (pending) setClipItems(pending);
  pending = null;
}

export interface DashboardState {
  isOrganize: boolean;
  isEditTabs: boolean;
  organizedBoardId: string | null;
  editBoardId: string | null;
  newBoardId: string | null;
  expandedBoardId: string | null;
  isExpandedFull: boolean;
  openClipIds: string[];
  editClipId: string | null;
  renameClipId: string | null;
  newClipId: string | null;
  largeViewClipId: string | null;
  locatedClipId: string | null;
  selectedIds: string[];
  armedDelete: string;
  copiedItem: string;
  pastedItem: string;
  runningItem: string;
  pastingCountDown: number;
  keys: BoardKeys;
  draggingId: string | null;
  pinDropId: string | null;
  overTabId: string | null;
  isReorderPinned: boolean;
}

export const initialDashboard = (): DashboardState => ({
  isOrganize: false, isEditTabs: false, organizedBoardId: null, editBoardId: null, newBoardId: null,
  expandedBoardId: null, isExpandedFull: false, openClipIds: [], editClipId: null, renameClipId: null, newClipId: null,
  largeViewClipId: null, locatedClipId: null, selectedIds: [], armedDelete: "", copiedItem: "", pastedItem: "", runningItem: "", pastingCountDown: 0,
  keys: NO_BOARD_KEYS, draggingId: null, pinDropId: null, overTabId: null, isReorderPinned: false,
});

export const dashboardStore = createStore<DashboardState>()(() => initialDashboard());
export const useDashboard = <T,>(selector: (state: DashboardState) => T): T => useStore(dashboardStore, selector);
export const dashboard = () => dashboardStore.getState();
export const setDashboard = (change: Partial<DashboardState>) => dashboardStore.setState(change);

// Double-click or "View" on a board: shown alone (at full height when its tab
// is in "full" layout), and the same again shows all boards.
export function toggleExpandedBoard(boardId: string) {
  if (dashboard().expandedBoardId === boardId) return setDashboard({ expandedBoardId: null, isExpandedFull: false });
  const { tabs, currentTab } = collections();
  setDashboard({ expandedBoardId: boardId, isExpandedFull: tabs.find((tab) => tab.tabId === currentTab)?.tabLayout === "full" });
}

export const closeLargeView = () => setDashboard({ largeViewClipId: null });

export function toggleOpen(id: string, multiple: boolean) {
  const open = dashboard().openClipIds;
  if (open.includes(id)) setDashboard({ openClipIds: open.filter((other) => other !== id) });
  else setDashboard({ openClipIds: multiple ? [...open, id] : [id] });
}

export function toggleSelectedClip(id: string) {
  const selected = dashboard().selectedIds;
  setDashboard({ selectedIds: selected.includes(id) ? selected.filter((other) => other !== id) : [...selected, id] });
}
