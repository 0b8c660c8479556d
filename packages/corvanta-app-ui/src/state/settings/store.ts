// The page's settings store: every preference with its default, loaded from
// the back end's rows at start and kept in step with the other windows.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import { slot, subscription } from "../subscription";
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

// The store knows no screen: the page listens to these.
// Another window chose this language: switch the texts without writing the setting again.
export const languageChosenElsewhere = /* @__PURE__ */ subscription<[code: string]>();
// Multiple open clips were turned off: close every open clip but the last one.
export const multipleClipsTurnedOff = /* @__PURE__ */ subscription();
// The page's text language; the text service provides it once it runs.
export const currentLanguageSource = /* @__PURE__ */ slot<() => string>(() => settings().userSelectedLanguage);
