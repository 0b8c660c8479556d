// The boards' keys on the main page: Tab/Shift+Tab from the history list
// into the boards, arrows, pages, Home, Right/Left and Enter; Alt+digit
// selects a visible tab. Listens before the history keys and stops the
// keys it takes.
import { closeKeyboardPinned } from "../history";
import { historyState, setHistoryState } from "../../entities/history/store";
import { settings } from "../../state/settings";
import { uiStore } from "../../state/ui_store";
import { signalStore } from "../../state/signal_store";
import { copyClip, pasteClip } from "../../entities/clips/actions";
import { homeKey, moveKey, navigationList, tabKey, type NavigationContext } from "./navigation";
import { collections, dashboard, NO_BOARD_KEYS, pinnedClips, setCurrentTab, setDashboard, toggleOpen } from "../../entities/clips/store";
import { boardTree, type ClipItem } from "../../entities/clips/tree";

const inField = (target: EventTarget | null) =>
  target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement || (target instanceof HTMLElement && target.isContentEditable);

function context(): NavigationContext | null {
  const { clipItems, currentTab } = collections();
  if (!currentTab) return null;
  return { list: navigationList(boardTree(clipItems, currentTab)), items: clipItems, tabId: currentTab, pinned: pinnedClips(clipItems) };
}

function digitTab(event: KeyboardEvent): boolean {
  if (!event.altKey || event.ctrlKey || event.shiftKey || event.metaKey) return false;
  const match = /^Digit(\d)$/.exec(event.code);
  if (!match) return false;
  const visible = collections().tabs.filter((tab) => !tab.tabIsHidden);
  const tab = visible[match[1] === "0" ? 9 : Number(match[1]) - 1];
  if (tab) setCurrentTab(tab.tabId);
  return visible.length > 0;
}

const keysOff = () => Boolean(signalStore.getState().hasDashboardItemCreate) || dashboard().editClipId !== null || dashboard().editBoardId !== null
  || document.querySelector("[role=dialog],[role=menu]") !== null;

function apply(next: typeof NO_BOARD_KEYS) {
  setDashboard({ keys: next });
  if (next.focusArea === "history") setHistoryState({ focusArea: "history" });
  else if (next.focusArea === "board" || next.focusArea === "pinnedClips") {
    setHistoryState({ focusArea: next.focusArea === "board" ? "board" : "pinnedClips", keyboardId: null, pinnedIndex: -1 });
    if (next.focusArea === "pinnedClips" && !uiStore.getState().isShowPinned) uiStore.getState().set({ isShowPinned: true });
  }
}

type MenuOpener = (clip: ClipItem, x: number, y: number, inPinnedStrip: boolean) => void;
let menuOpener: MenuOpener | null = null;

// The dashboard opens its clip menu for Alt+Arrow Down; answers the unregister.
export function setClipMenuOpener(opener: MenuOpener): () => void {
  menuOpener = opener;
  return () => { if (menuOpener === opener) menuOpener = null; };
}

// The menu opens 50 px right of and 20 px below the card's top left corner,
// as the history entry's does.
function openSelectedClipMenu(): boolean {
  const id = selectedClipId();
  const clip = id ? collections().clipItems.find((item) => item.itemId === id) : undefined;
  if (!clip || !menuOpener) return false;
  const inPinnedStrip = dashboard().keys.focusArea === "pinnedClips";
  const cards = [...document.querySelectorAll(`[data-testid=clips-dashboard] [data-clip-id="${clip.itemId}"]`)];
  const card = cards.find((element) => (element.closest("[data-testid=board]") === null) === inPinnedStrip);
  const box = card?.getBoundingClientRect() ?? { left: 0, top: 0 };
  menuOpener(clip, box.left + 50, box.top + 20, inPinnedStrip);
  return true;
}

function selectedClipId(): string | null {
  const { keys } = dashboard();
  if (keys.focusArea === "pinnedClips") return pinnedClips(collections().clipItems)[keys.pinnedIndex]?.itemId ?? null;
  return keys.focusArea === "board" ? keys.clipId : null;
}

export function handleBoardKey(event: KeyboardEvent): boolean {
  if (digitTab(event)) return true;
  if (inField(event.target) || keysOff()) return false;
  const ctx = context();
  if (!ctx) return false;
  const { keys } = dashboard();
  const inBoards = keys.focusArea === "board" || keys.focusArea === "pinnedClips";
  if (event.key === "Tab" && !event.ctrlKey && !event.altKey) {
    const historyArea = historyState().focusArea;
    const from = inBoards ? keys : { ...NO_BOARD_KEYS, focusArea: historyArea === "pinned" ? "pinned" as const : null };
    if (historyArea === "pinned") closeKeyboardPinned();
    apply(tabKey(from, event.shiftKey ? -1 : 1, ctx));
    return true;
  }
  if (!inBoards) return false;
  const swapped = uiStore.getState().isSwapPanels;
  switch (event.key) {
    case "ArrowDown": if (event.altKey) return openSelectedClipMenu(); apply(moveKey(keys, 1, ctx)); return true;
    case "ArrowUp": apply(moveKey(keys, -1, ctx)); return true;
    case "PageDown": apply(moveKey(keys, 5, ctx)); return true;
    case "PageUp": apply(moveKey(keys, -5, ctx)); return true;
    case "Home": apply(homeKey(ctx)); return true;
    case "ArrowRight": case "ArrowLeft": {
      const id = selectedClipId();
      const opening = (event.key === "ArrowRight") !== swapped;
      if (id && opening !== dashboard().openClipIds.includes(id)) toggleOpen(id, settings().isMultipleClipsOpenEnabled);
      return true;
    }
    case "Enter": {
      const id = selectedClipId();
      if (!id) return false;
      void (event.altKey || event.metaKey ? pasteClip(id) : copyClip(id));
      setDashboard({ keys: NO_BOARD_KEYS });
      setHistoryState({ focusArea: null, keyboardId: null, pinnedIndex: -1 });
      return true;
    }
    case "Escape": setDashboard({ keys: NO_BOARD_KEYS }); setHistoryState({ focusArea: null }); return true;
    default: return false;
  }
}

export function listenToBoardKeys(): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (handleBoardKey(event)) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  };
  window.addEventListener("keydown", onKey, true);
  return () => window.removeEventListener("keydown", onKey, true);
}
