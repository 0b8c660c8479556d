// The front-end settings store and everything that reads or writes it.
export { settingsStore, useSettings, settings, currentLanguageSource, languageChosenElsewhere, multipleClipsTurnedOff, initialSettingsState } from "./store";
export type { SettingsState } from "./store";
export { updateSetting, setOption, syncStateUpdate, writeSetting, rebuildTrayMenu, SETTINGS_SYNC_EVENT } from "./write";
export { plainSetters, setterName } from "./setters";
export * from "./special_setters";
export { analyticsChangeCount, setIsAnonymousAnalyticsEnabled, isAnalyticsIgnored } from "./analytics";
export { initSettings, loadSettingsReply, parseStartReply, loadInitialCustomDbPath } from "./load";
export type { StartReply } from "./load";
export { applyAnnouncement, listenToSettingAnnouncements, onSettingUpdate } from "./receive";
export { isNotTourCompletedOrSkipped } from "./tours";
export * from "./passthrough";
export type { SettingKey, SettingsValues, GlobalTemplate } from "./keys";
