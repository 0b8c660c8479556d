// The history page's keys. Linux takes the Windows branch: Ctrl is the digit
// modifier, Alt the paste modifier.
import { navigateTo } from "../../state/navigation";
import { pageKind } from "../../bridge/page_kind";
import { plainSetters, settings } from "../../state/settings";
import { setSignal, signalStore } from "../../state/signal_store";
import { uiStore } from "../../state/ui_store";
import { copyEntry, pasteEntry } from "./actions";
import { disarm, requestDelete } from "./deleting";
import type { HistoryEntry } from "../../entities/history/entries";
import { historyState, setHistoryState, shownList, toggleSelected, updateClipboardHistory, type HistoryState } from "../../entities/history/store";

export interface KeyContext {
  isSearchActive: boolean;
  pinned: HistoryEntry[];
  focusSearch: (append?: string) => void;
  isMenuOpen: () => boolean;
  // Opens the entry menu at a point of the window.
  openMenu?: (entry: HistoryEntry, x: number, y: number) => void;
}

// Alt+Arrow Down opens the menu this far right of and below the row's top left corner.
export const MENU_OFFSET = { x: 50, y: 20 };

// Where the keyboard-selected row's menu opens: by its drawn row, which the
// keyboard selection keeps in view.
export function keyboardMenuPoint(historyId: string, pinned: boolean): { x: number; y: number } {
  const area = document.querySelector(pinned ? "[data-testid=pinned-section]" : "[data-history-list]");
  const row = area?.querySelector(`[data-history-id="${historyId}"] [data-history-row]`) ?? area;
  const box = row?.getBoundingClientRect() ?? { left: 0, top: 0 };
  return { x: box.left + MENU_OFFSET.x, y: box.top + MENU_OFFSET.y };
}

const inField = (target: EventTarget | null) =>
  target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement || (target instanceof HTMLElement && target.isContentEditable);

// Into the pinned section at its last entry, opening it when it was closed.
function enterPinned(context: KeyContext) {
  const closed = !uiStore.getState().isShowHistoryPinned;
  if (closed) uiStore.getState().set({ isShowHistoryPinned: true });
  setHistoryState({ focusArea: "pinned", pinnedIndex: context.pinned.length - 1, keyboardId: null, pinnedOpenedByKeyboard: closed || historyState().pinnedOpenedByKeyboard });
}

// Leaving the pinned section closes it again when the keyboard opened it.
export function closeKeyboardPinned() {
  if (!historyState().pinnedOpenedByKeyboard) return;
  uiStore.getState().set({ isShowHistoryPinned: false });
  setHistoryState({ pinnedOpenedByKeyboard: false });
}

function move(state: HistoryState, list: HistoryEntry[], step: number, context: KeyContext) {
  disarm();
  const at = list.findIndex((entry) => entry.historyId === state.keyboardId);
  if (state.focusArea === "pinned") {
    const next = state.pinnedIndex + step;
    if (next >= context.pinned.length) {
      closeKeyboardPinned();
      setHistoryState({ focusArea: "history", keyboardId: list[0]?.historyId ?? null, pinnedIndex: -1 });
    } else setHistoryState({ pinnedIndex: next < 0 ? context.pinned.length - 1 : next });
    return;
  }
  if (at < 0) return setHistoryState({ focusArea: "history", keyboardId: list[0]?.historyId ?? null });
  if (step === -1 && at === 0) {
    if (state.searchText) return context.focusSearch();
    if (context.pinned.length > 0 && !context.isSearchActive) return enterPinned(context);
    return;
  }
  const next = Math.min(list.length - 1, Math.max(0, at + step));
  setHistoryState({ focusArea: "history", keyboardId: list[next]?.historyId ?? null });
  if (signalStore.getState().showLargeViewHistoryId) setSignal("showLargeViewHistoryId", list[next]?.historyId ?? null);
}

// The panel menu keys; Alt+H and Alt+U open settings routes in the main window.
function panelKey(event: KeyboardEvent): boolean {
  const key = event.key.toLowerCase();
  if (event.ctrlKey && !event.altKey && key === "d") { setHistoryState({ selectedIds: [] }); return true; }
  if (!event.altKey || event.ctrlKey) return false;
  const main = pageKind() === "main";
  switch (event.code || key) {
    case "KeyS": setHistoryState({ isMultiSelect: !historyState().isMultiSelect }); return true;
    case "KeyD": setHistoryState({ selectedIds: [] }); return true;
    case "KeyA": void plainSetters.setIsHistoryAutoUpdateOnCaputureEnabled(!settings().isHistoryAutoUpdateOnCaputureEnabled); return true;
    case "KeyH": if (main) navigateTo("/app-settings/history"); else void plainSetters.setIsHistoryEnabled(!settings().isHistoryEnabled); return true;
    case "KeyU": if (main) navigateTo("/app-settings/preferences"); else updateClipboardHistory(); return true;
    default: return false;
  }
}

function digit(event: KeyboardEvent): number | null {
  const match = /^Digit(\d)$/.exec(event.code) ?? /^(\d)$/.exec(event.key);
  return match ? Number(match[1]) : null;
}

export function handleHistoryKey(event: KeyboardEvent, context: KeyContext): boolean {
  const state = historyState();
  const list = shownList(state, context.isSearchActive);
  const number = digit(event);
  if (event.ctrlKey && number !== null) {
    const entry = list[number === 0 ? 9 : number - 1];
    if (entry) void (event.altKey ? pasteEntry(entry.historyId) : copyEntry(entry.historyId));
    return true;
  }
  if (event.ctrlKey && event.key.toLowerCase() === "s" && !event.altKey) {
    if (state.hoveredId) toggleSelected(state.hoveredId.replace(/::pinned$/, ""));
    return true;
  }
  if (event.key === "Escape") return escape(state);
  if (inField(event.target)) return false;
  if (panelKey(event)) return true;
  const keyboardEntry = state.focusArea === "pinned" ? context.pinned[state.pinnedIndex] : list.find((entry) => entry.historyId === state.keyboardId);
  switch (event.key) {
    case "ArrowDown":
      if (event.altKey) {
        if (!keyboardEntry || !context.openMenu) return false;
        const point = keyboardMenuPoint(keyboardEntry.historyId, state.focusArea === "pinned");
        context.openMenu(keyboardEntry, point.x, point.y);
        return true;
      }
      move(state, list, 1, context); return true;
    case "ArrowUp": move(state, list, -1, context); return true;
    case "PageDown": move(state, list, 5, context); return true;
    case "PageUp": move(state, list, -5, context); return true;
    case "Home": setHistoryState({ focusArea: "history", keyboardId: list[0]?.historyId ?? null }); return true;
    case "ArrowRight": case "ArrowLeft": {
      // The large view opens towards the other pane: to the left while the panels are swapped.
      const opening = (event.key === "ArrowRight") !== uiStore.getState().isSwapPanels;
      if (!opening) setSignal("showLargeViewHistoryId", null);
      else if (keyboardEntry) setSignal("showLargeViewHistoryId", keyboardEntry.historyId);
      return true;
    }
    case "Enter":
      if (!keyboardEntry) return false;
      void (event.altKey ? pasteEntry(keyboardEntry.historyId) : copyEntry(keyboardEntry.historyId));
      closeKeyboardPinned();
      setHistoryState({ focusArea: null, keyboardId: null, pinnedIndex: -1 });
      return true;
    case " ":
      if (!keyboardEntry || state.focusArea !== "history") return false;
      toggleSelected(keyboardEntry.historyId);
      move(historyState(), list, 1, context);
      return true;
    case "Delete": case "Backspace": return deleteByKey(state, list, keyboardEntry, context);
    default:
      if (event.key.length === 1 && /[\p{L}\p{N}]/u.test(event.key) && !event.ctrlKey && !event.metaKey && !event.altKey && state.focusArea) {
        typeIntoSearch(state, event.key, context);
        return true;
      }
      return false;
  }
}

// From the boards a typed character goes to the global search.
function typeIntoSearch(state: HistoryState, typed: string, context: KeyContext) {
  if (state.focusArea !== "board" && state.focusArea !== "pinnedClips") return context.focusSearch(typed);
  setHistoryState({ focusArea: null, keyboardId: null, pinnedIndex: -1 });
  window.dispatchEvent(new CustomEvent("type-in-global-search", { detail: typed }));
}

function deleteByKey(state: HistoryState, list: HistoryEntry[], entry: HistoryEntry | undefined, context: KeyContext): boolean {
  const isDialogOrMenuOpen = context.isMenuOpen();
  if (state.selectedIds.length > 0) {
    void requestDelete({ armKey: "multi", ids: state.selectedIds, fromListKey: true, isDialogOrMenuOpen })
      .then((decision) => decision === "delete" && setHistoryState({ selectedIds: [] }));
    return true;
  }
  if (!entry || state.focusArea !== "history") return false;
  const at = list.indexOf(entry);
  const next = list[at + 1] ?? list[at - 1];
  void requestDelete({ armKey: entry.historyId, ids: [entry.historyId], fromListKey: true, isDialogOrMenuOpen })
    .then((decision) => decision === "delete" && setHistoryState({ keyboardId: next?.historyId ?? null }));
  return true;
}

function escape(state: HistoryState): boolean {
  if (settings().isEscapeHidesWindow && (state.isMultiSelect || state.selectedIds.length > 0)) {
    setHistoryState({ isMultiSelect: false, selectedIds: [], focusArea: null, keyboardId: null });
    return true;
  }
  if (signalStore.getState().showLargeViewHistoryId) { setSignal("showLargeViewHistoryId", null); return true; }
  if (state.focusArea === "pinned") { closeKeyboardPinned(); setHistoryState({ focusArea: "history", pinnedIndex: -1 }); return true; }
  if (state.focusArea) { setHistoryState({ focusArea: null, keyboardId: null }); return true; }
  return false;
}
