// What the bars' buttons, menus and shortcuts do to the windows.
import { call, windowButton } from "../../bridge";
import { navigateTo } from "../../state/navigation";
import { plainSetters, settings } from "../../state/settings";
import { setSignal } from "../../state/signal_store";
import { uiStore } from "../../state/ui_store";

export const QUICK_PASTE_TITLE = "Corvanta Quick Paste";

function logged(what: string) {
  return (error: unknown) => console.error(`Failed to ${what}:`, error);
}

export function minimizeWindow() {
  windowButton("minimize").catch(logged("minimize the window"));
}

// Maximises, or restores when maximised.
export async function toggleMaximize() {
  try {
    await windowButton((await windowButton<boolean>("is_maximized")) ? "unmaximize" : "maximize");
  } catch (error) {
    logged("maximize the window")(error);
  }
}

export function setAlwaysOnTop(value: boolean) {
  return windowButton("set_always_on_top", { value }).catch(logged("set always on top"));
}

// The main window's always-on-top follows its setting.
export async function setMainWindowOnTop(value: boolean) {
  await setAlwaysOnTop(value);
  await plainSetters.setIsMainWindowOnTop(value);
}

// Hides the main window (it keeps running in the tray).
export function hideMainWindow() {
  uiStore.getState().set({ isHideMainWindow: true });
  call("hide_window").catch(logged("hide the window"));
}

export function hideWindow() {
  call("hide_window").catch(logged("hide the window"));
}

export function quitApp() {
  call("quit_app").catch(logged("quit"));
}

export function showMainWindow() {
  call("show_window", { label: "main" }).catch(logged("show the main window"));
}

export function openQuickPasteWindow() {
  call("open_quickpaste_window", { title: QUICK_PASTE_TITLE }).catch(logged("open the quick-paste window"));
}

// Splits into two windows, or joins them back.
export async function toggleSplitView() {
  const split = uiStore.getState().isSplitPanelView;
  try {
    await call(split ? "join_windows" : "split_windows");
    uiStore.getState().set({ isSplitPanelView: !split });
  } catch (error) {
    logged(split ? "join the windows" : "split the windows")(error);
  }
}

export function lockScreen() {
  setSignal("isAppLocked", true);
}

export function toggleSwapPanels() {
  uiStore.getState().set({ isSwapPanels: !uiStore.getState().isSwapPanels });
}

export function go(path: string) {
  navigateTo(path);
}

export const isHistoryOnlyMode = () => settings().isHistoryPanelVisibleOnly;
