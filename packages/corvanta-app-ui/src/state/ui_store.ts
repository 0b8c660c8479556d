// Interface preferences that never reach the database, kept in the page's
// local storage, and the page's window flags.
import { useStore } from "zustand";
import { persist } from "zustand/middleware";
import { createStore } from "zustand/vanilla";

export const FONT_SIZES = ["85%", "90%", "95%", "100%", "105%", "110%", "120%", "125%"] as const;
export type FontSize = (typeof FONT_SIZES)[number];

export interface UiState {
  fontSize: FontSize;
  panelSize: number;
  isSwapPanels: boolean;
  isSplitPanelView: boolean;
  isShowPinned: boolean;
  isShowHistoryPinned: boolean;
  returnRoute: string;
  isWindows: boolean;
  isMacOSX: boolean;
  isLinux: boolean;
  // Not kept: whether the main window is hidden right now.
  isHideMainWindow: boolean;
  set(change: Partial<Omit<UiState, "set">>): void;
}

// One step up or down the list of sizes, stopping at either end.
export function stepFontSize(current: FontSize, step: "up" | "down" | "reset"): FontSize {
  if (step === "reset") return "100%";
  const at = FONT_SIZES.indexOf(current);
  const next = Math.min(FONT_SIZES.length - 1, Math.max(0, (at < 0 ? 3 : at) + (step === "up" ? 1 : -1)));
  return FONT_SIZES[next];
}

export const uiStore = createStore<UiState>()(
  persist(
    (set) => ({
      fontSize: "100%",
      panelSize: 320,
      isSwapPanels: false,
      isSplitPanelView: false,
      isShowPinned: false,
      isShowHistoryPinned: false,
      returnRoute: "/menu",
      isWindows: false,
      isMacOSX: false,
      isLinux: false,
      isHideMainWindow: false,
      set: (change) => set(change),
    }),
    {
      name: "ui-store",
      partialize: ({ isHideMainWindow: _hidden, set: _set, ...kept }) => kept,
    },
  ),
);

export function useUi<T>(selector: (state: UiState) => T): T {
  return useStore(uiStore, selector);
}

export function recordOsType(os: string) {
  uiStore.getState().set({ isWindows: os === "windows", isMacOSX: os === "macos", isLinux: os === "linux" });
}

// The history panel's first width: the remembered panel size of the window it opens in.
export function historyDefaultPercent(panelSize: number, windowWidth: number): number {
  if (!(windowWidth > 0)) return 30;
  return Math.min(60, Math.max(20, (panelSize / windowWidth) * 100));
}
