// The windows' keyboard shortcuts and hiding by Escape, bound while the page
// has the focus.
import { useEffect } from "react";
import { historyState } from "../../entities/history/store";
import { settings } from "../../state/settings";
import { signalStore } from "../../state/signal_store";
import { escapeMayHide, shortcutFor, type ShortcutAction, type WindowKind } from "./rules";
import type { TitleBarSlots } from "../../components/bar_slots";
import {
  go, hideMainWindow, hideWindow, lockScreen, openQuickPasteWindow, quitApp, toggleSplitView, toggleSwapPanels,
} from "./window_actions";

const LAYERS = "[role=dialog],[role=alertdialog],[role=menu],[role=listbox]";
// These keys are also the history panel's: they act here only when no
// screen consumed them.
const SHARED_WITH_PANEL = new Set<ShortcutAction>(["collections", "historySettings", "preferences"]);

function isEditable(element: Element | null): boolean {
  if (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement) {
    // An empty search field does not hold the Escape.
    const isSearch = element.type === "search" || /search/i.test(element.dataset.testid ?? "");
    return !isSearch || element.value !== "";
  }
  return element instanceof HTMLElement && element.isContentEditable;
}

function afterDispatch(event: KeyboardEvent, action: () => void) {
  setTimeout(() => { if (!event.defaultPrevented) action(); }, 0);
}

function run(action: ShortcutAction, kind: WindowKind, slots: TitleBarSlots) {
  const player = slots.player;
  switch (action) {
    case "history": return go("/history");
    case "menu": return go("/menu");
    case "lock": return lockScreen();
    case "swapPanels": return toggleSwapPanels();
    case "playOrQuickPaste":
      if (player?.hasTracks()) player.playPause();
      return openQuickPasteWindow();
    case "play": return player?.hasTracks() && player.playPause();
    case "nextTrack": return player?.hasTracks() && player.next();
    case "previousTrack": return player?.hasTracks() && player.previous();
    case "collections": return go("/app-settings/collections");
    case "historySettings": return go("/app-settings/history");
    case "preferences": return go("/app-settings/preferences");
    case "quit": return quitApp();
    case "hide": return kind === "main" ? hideMainWindow() : hideWindow();
    case "split": return void toggleSplitView();
    case "search": return slots.openSearch?.();
  }
}

export function useBarKeys(kind: WindowKind, slots: TitleBarSlots) {
  useEffect(() => {
    let pointerHeld = false;
    const onPointer = (event: PointerEvent) => { pointerHeld = event.type === "pointerdown" || (event.type === "pointermove" && event.buttons !== 0); };
    const onEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || !settings().isEscapeHidesWindow) return;
      const facts = {
        modifier: event.ctrlKey || event.altKey || event.metaKey || event.shiftKey, repeat: event.repeat, composing: event.isComposing,
        pointerHeld, editableFocus: isEditable(document.activeElement), textSelected: (window.getSelection()?.toString() ?? "") !== "",
        layerOpen: document.querySelector(LAYERS) !== null,
        viewKeyboardState: historyState().focusArea !== null || signalStore.getState().showLargeViewHistoryId !== null,
      };
      if (escapeMayHide(facts)) afterDispatch(event, kind === "main" ? hideMainWindow : hideWindow);
    };
    const onKey = (event: KeyboardEvent) => {
      const target = event.target as Element | null;
      const action = shortcutFor({
        key: event.key, code: event.code, ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey, shift: event.shiftKey,
        inField: isEditable(target) || target instanceof HTMLInputElement,
      }, kind);
      if (!action || event.defaultPrevented) return;
      if (SHARED_WITH_PANEL.has(action)) return afterDispatch(event, () => run(action, kind, slots));
      event.preventDefault();
      run(action, kind, slots);
    };
    window.addEventListener("keydown", onEscape, true);
    window.addEventListener("keydown", onKey);
    for (const name of ["pointerdown", "pointerup", "pointermove"] as const) window.addEventListener(name, onPointer, true);
    return () => {
      window.removeEventListener("keydown", onEscape, true);
      window.removeEventListener("keydown", onKey);
      for (const name of ["pointerdown", "pointerup", "pointermove"] as const) window.removeEventListener(name, onPointer, true);
    };
  }, [kind, slots]);
}
