// Keeps whether Alt (Meta on macOS) and Ctrl are held; both clear when the
// window gains focus.
import { pageStore } from "./page_state";
import { uiStore } from "./ui_store";

export function watchHeldKeys(): () => void {
  const update = (event: KeyboardEvent) => {
    const alt = uiStore.getState().isMacOSX ? event.metaKey : event.altKey;
    pageStore.setState({ isAltHeld: alt, isCtrlHeld: event.ctrlKey });
  };
  const clear = () => pageStore.setState({ isAltHeld: false, isCtrlHeld: false });
  window.addEventListener("keydown", update);
  window.addEventListener("keyup", update);
  window.addEventListener("focus", clear);
  return () => {
    window.removeEventListener("keydown", update);
    window.removeEventListener("keyup", update);
    window.removeEventListener("focus", clear);
  };
}

// The web view's own context menu never shows.
export function preventContextMenu(): () => void {
  const prevent = (event: Event) => event.preventDefault();
  document.addEventListener("contextmenu", prevent);
  return () => document.removeEventListener("contextmenu", prevent);
}
