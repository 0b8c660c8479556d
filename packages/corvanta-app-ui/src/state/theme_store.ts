// Colour theme and device identifier, kept in the page's local storage.
import { useStore } from "zustand";
import { persist } from "zustand/middleware";
import { createStore } from "zustand/vanilla";

export type ThemeMode = "system" | "light" | "dark";

export interface ThemeState {
  mode: ThemeMode;
  deviceId: string;
  direction: "ltr";
  // The system's colour scheme as the theme provider sees it.
  systemTheme: "light" | "dark";
  setMode(mode: ThemeMode): void;
  setDeviceId(deviceId: string): void;
  setSystemTheme(theme: "light" | "dark"): void;
}

export const themeStore = createStore<ThemeState>()(
  persist(
    (set) => ({
      mode: "system",
      deviceId: "",
      direction: "ltr",
      systemTheme: "light",
      setMode: (mode) => set({ mode }),
      setDeviceId: (deviceId) => set({ deviceId }),
      setSystemTheme: (systemTheme) => set({ systemTheme }),
    }),
    {
      name: "theme-store",
      partialize: ({ mode, deviceId, direction }) => ({ mode, deviceId, direction }),
    },
  ),
);

export function useTheme<T>(selector: (state: ThemeState) => T): T {
  return useStore(themeStore, selector);
}

// "Dark" in any screen: chosen, or following a dark system.
export function isDarkTheme({ mode, systemTheme }: Pick<ThemeState, "mode" | "systemTheme">): boolean {
  return mode === "dark" || (mode === "system" && systemTheme === "dark");
}
