// The menu editor's page state: selection, open entries, the edited entry,
// the search and what waits to become a new entry. Adding itself is the
// shared signal `isCreatingMenuItem`, so that the history window can start it.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import { pageStore } from "../../state/page_state";
import { setSignal, signalStore } from "../../state/signal_store";
import type { LinkableClip } from "./menu_ops";

export interface MenuEditorState {
  selectedIds: string[];
  // Open entries (their details show) and expanded submenus.
  openIds: string[];
  isMultiSelect: boolean;
  // The entry whose value editor is open, and the one whose label field is.
  editId: string | null;
  labelEditId: string | null;
  // The search field's text and the term it settled on 300 ms later.
  typed: string;
  term: string;
  isShowInactive: boolean;
  // A clip whose "Add to Menu" waits for an add button.
  pendingClip: LinkableClip | null;
  // The entry to bring into view once drawn.
  locatedId: string | null;
}

export const initialMenuEditor = (): MenuEditorState => ({
  selectedIds: [], openIds: [], isMultiSelect: false, editId: null, labelEditId: null, typed: "", term: "", isShowInactive: false,
  pendingClip: null, locatedId: null,
});

export const menuEditorStore = createStore<MenuEditorState>()(() => initialMenuEditor());
export const useMenuEditor = <T,>(selector: (state: MenuEditorState) => T): T => useStore(menuEditorStore, selector);
export const menuEditor = () => menuEditorStore.getState();
export const setMenuEditor = (change: Partial<MenuEditorState>) => menuEditorStore.setState(change);

const toggled = (list: string[], id: string) => (list.includes(id) ? list.filter((other) => other !== id) : [...list, id]);

export function toggleOpenEntry(id: string) {
  setMenuEditor({ openIds: toggled(menuEditor().openIds, id) });
}

export function openEntries(ids: string[]) {
  const open = menuEditor().openIds;
  setMenuEditor({ openIds: [...open, ...ids.filter((id) => !open.includes(id))] });
}

export function closeEntry(id: string) {
  const { openIds, editId, labelEditId } = menuEditor();
  setMenuEditor({ openIds: openIds.filter((other) => other !== id), editId: editId === id ? null : editId, labelEditId: labelEditId === id ? null : labelEditId });
}

// A click selects alone; with Ctrl or Meta (or in multi-select mode) it adds
// or removes.
export function selectEntry(id: string, add: boolean) {
  setMenuEditor({ selectedIds: add ? toggled(menuEditor().selectedIds, id) : [id] });
}

export const deselectAll = () => setMenuEditor({ selectedIds: [] });

export function clearSearch() {
  setMenuEditor({ typed: "", term: "" });
}

// Starts adding: the add buttons show above the first entry and below the
// selected one.
export function startAdding() {
  setMenuEditor({ editId: null, labelEditId: null });
  setSignal("isCreatingMenuItem", true);
}

// Ends adding and drops whatever waited to be added.
export function endAdding() {
  setMenuEditor({ pendingClip: null, selectedIds: [] });
  pageStore.setState({ pendingMenuText: null });
  if (signalStore.getState().createMenuItemFromHistoryId !== null) setSignal("createMenuItemFromHistoryId", null);
  if (signalStore.getState().isCreatingMenuItem) setSignal("isCreatingMenuItem", false);
}
