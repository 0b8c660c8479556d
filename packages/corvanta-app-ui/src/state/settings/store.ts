// The page's settings store: every preference with its default, loaded from
// the back end's rows at start and kept in step with the other windows.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import { defaultSettings, type SettingsValues } from "./keys";

export interface SettingsState extends SettingsValues {
  // False until the first load has been applied.
  isAppReady: boolean;
  appDataDir: string;
  customDbPath: string | null;
  isCustomDbPathValid: boolean | null;
  customDbPathError: string | null;
  dbRelocationInProgress: boolean;
  // False until the analytics preference is known.
  isAnalyticsPreferenceReady: boolean;
  CONST: { APP_DETECT_LANGUAGES_SUPPORTED: string[] };
}

export function initialSettingsState(): SettingsState {
  return {
    ...defaultSettings(),
    isAppReady: false,
    appDataDir: "",
    customDbPath: null,
    isCustomDbPathValid: null,
    customDbPathError: null,
    dbRelocationInProgress: false,
    isAnalyticsPreferenceReady: false,
    CONST: { APP_DETECT_LANGUAGES_SUPPORTED: [] },
  };
}

export const settingsStore = createStore<SettingsState>()(() => initialSettingsState());

export function useSettings<T>(selector: (state: SettingsState) => T): T {
  return useStore(settingsStore, selector);
}

export function settings(): SettingsState {
  return settingsStore.getState();
}

// Hooks the rest of the page fills in; the store itself knows no screen.
export const settingsHooks = {
  // Switches the text language without writing the setting again.
  changeLanguageFromOtherWindow: (_code: string): void => {},
  currentLanguage: (): string => settings().userSelectedLanguage,
  // Closes every open clip but the last one (clip editors).
  closeAllButLastOpenClip: (): void => {},
};
