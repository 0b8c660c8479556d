// Every setting the front end keeps: its name and form (which row field
// carries it), generated from the back end's settings table; its default
// (defaults.ts); whether it belongs to the generic group; and whether its
// setter announces the change to the other windows.
import { SETTING_KINDS } from "../../bridge/setting_keys.generated";
import { SETTING_DEFAULTS, type Kind, type SettingKey, type SettingsValues } from "./defaults";

export { SPECIAL_PASTE_CATEGORIES, SPECIAL_PASTE_OPERATIONS } from "./defaults";
export type { GlobalTemplate, Kind, SettingKey, SettingsValues } from "./defaults";

// Loaded by one rule from the kind of the default and written with `setOption`.
export const GENERIC_KEYS = [
  "deleteConfirmation", "isSkipSameTextCopyEnabled", "isHistoryLimitEnabled", "historyLimit", "isQuickPastePlainLinks",
  "isHistoryTimeHidden", "isMoreLinesOnRight", "isTitleBarHidden", "isEscapeHidesWindow", "isSmallWindowAllowed",
  "isBottomBarHidden", "isHistorySearchHidden", "isDatePlaceholdersEnabled", "datePlaceholderFormat", "timePlaceholderFormat",
] as const satisfies readonly SettingKey[];

export type GenericKey = (typeof GENERIC_KEYS)[number];
// Each with its own setter.
export type OwnKey = Exclude<SettingKey, GenericKey>;

// The own keys whose setters announce the change to the other windows.
const SYNCED_KEYS: ReadonlySet<SettingKey> = new Set<OwnKey>([
  "isHistoryEnabled", "copyPasteDelay", "copyPasteSequencePinnedDelay", "copyPasteSequenceIsReversOrder",
  "pasteSequenceEachSeparator", "isAnonymousAnalyticsEnabled", "userSelectedLanguage", "isHistoryAutoUpdateOnCaputureEnabled",
  "screenLockPassCode", "historyPreviewLineLimit", "isSingleClickToCopyPaste", "isMultipleClipsOpenEnabled",
  "isSingleClickKeyboardFocus", "isSingleClickToCopyPasteQuickWindow", "isQuickPasteCopyOnly", "isQuickPasteAutoClose",
  "isKeepPinnedOnClearEnabled", "isKeepStarredOnClearEnabled", "globalTemplatesEnabled",
]);

const GENERIC_SET: ReadonlySet<SettingKey> = new Set<SettingKey>(GENERIC_KEYS);

export const SETTING_KEYS = Object.keys(SETTING_KINDS) as SettingKey[];

export function isGenericKey(key: SettingKey): key is GenericKey {
  return GENERIC_SET.has(key);
}

export const OWN_KEYS = SETTING_KEYS.filter((key): key is OwnKey => !isGenericKey(key));

export function isSettingKey(key: string): key is SettingKey {
  return Object.hasOwn(SETTING_KINDS, key);
}

export function kindOf(key: SettingKey): Kind {
  return SETTING_KINDS[key];
}

export function isSynced(key: SettingKey): boolean {
  return SYNCED_KEYS.has(key);
}

// A fresh copy of every default (lists are copied so no store shares them).
export function defaultSettings(): SettingsValues {
  const values = {} as Record<SettingKey, unknown>;
  for (const key of SETTING_KEYS) {
    const value = SETTING_DEFAULTS[key];
    values[key] = Array.isArray(value) ? [...value] : value;
  }
  return values as SettingsValues;
}

// The keys whose change also changes the tray menu. The language is not one:
// the menu follows `change_menu_language`, after which the switch rebuilds it.
export const TRAY_MENU_KEYS: ReadonlySet<SettingKey> = new Set<SettingKey>([
  "isHistoryEnabled", "isAppLocked", "isImageCaptureDisabled", "isMenuItemCopyOnlyEnabled",
]);
