// Every setting the front end keeps: its kind (which row field carries it),
// its default, whether it belongs to the generic group, and whether its
// setter announces the change to the other windows.
export type Kind = "bool" | "int" | "nullableInt" | "text" | "nullableText" | "list" | "json";

export interface GlobalTemplate {
  id: string;
  name: string;
  value: string;
  isEnabled: boolean;
}

interface KeyDefault<T> {
  kind: Kind;
  value: T;
  sync?: boolean;
}

const bool = (value: boolean, extra: Partial<KeyDefault<boolean>> = {}): KeyDefault<boolean> => ({ kind: "bool", value, ...extra });
const int = (value: number, extra: Partial<KeyDefault<number>> = {}): KeyDefault<number> => ({ kind: "int", value, ...extra });
const text = (value: string, extra: Partial<KeyDefault<string>> = {}): KeyDefault<string> => ({ kind: "text", value, ...extra });
const list = (value: string[]): KeyDefault<string[]> => ({ kind: "list", value });
const nullableInt = (extra: Partial<KeyDefault<number | null>> = {}): KeyDefault<number | null> => ({ kind: "nullableInt", value: null, ...extra });
const nullableText = (extra: Partial<KeyDefault<string | null>> = {}): KeyDefault<string | null> => ({ kind: "nullableText", value: null, ...extra });
const sync = { sync: true };

export const SPECIAL_PASTE_OPERATIONS = [
  "upperCase", "lowerCase", "titleCase", "sentenceCase", "invertCase", "camelCase", "snakeCase", "kebabCase",
  "pascalCase", "jsonStringify", "trimWhiteSpace", "removeLineFeeds", "addOneLineFeed", "addTwoLineFeeds",
  "removeExtraSpaces", "sortLinesAlphabetically", "removeDuplicateLines", "addLineNumbers", "base64Encode",
  "base64Decode", "urlEncode", "urlDecode", "htmlEncode", "htmlDecode", "reverseText", "addCurrentDateTime",
  "countCharacters", "countWords", "countLines", "countSentences", "htmlToMarkdown", "htmlToReact",
  "htmlToReactComponent", "htmlToText", "markdownToHtml", "markdownToText", "jsonToCsv", "jsonToYaml",
  "jsonToXml", "jsonToToml", "jsonToTable", "csvToJson", "csvToTable", "yamlToJson", "xmlToJson", "tomlToJson",
];

export const SPECIAL_PASTE_CATEGORIES = [
  "textCase", "codeFormatting", "whitespaceLines", "encodingSecurity", "textTools", "formatConverter",
];

// Loaded by one rule from the kind of the default and written with `setOption`.
export const GENERIC_SPECS = {
  deleteConfirmation: text("ask"),
  isSkipSameTextCopyEnabled: bool(false),
  isHistoryLimitEnabled: bool(false),
  historyLimit: int(1000),
  isQuickPastePlainLinks: bool(false),
  isHistoryTimeHidden: bool(false),
  isMoreLinesOnRight: bool(false),
  isTitleBarHidden: bool(false),
  isEscapeHidesWindow: bool(false),
  isSmallWindowAllowed: bool(false),
  isBottomBarHidden: bool(true),
  isHistorySearchHidden: bool(false),
  isDatePlaceholdersEnabled: bool(false),
  datePlaceholderFormat: text("YYYY-MM-DD"),
  timePlaceholderFormat: text("HH:mm"),
};

// Each with its own setter.
export const OWN_SPECS = {
  appLastUpdateVersion: text("0.0.1"),
  appLastUpdateDate: text(""),
  isHistoryEnabled: bool(true, sync),
  isFirstRun: bool(true),
  historyDetectLanguagesEnabledList: list([]),
  historyDetectLanguagesPrioritizedList: list([]),
  appToursCompletedList: list([]),
  appToursSkippedList: list([]),
  historyExclusionList: text(""),
  historyExclusionAppList: text(""),
  isExclusionListEnabled: bool(false),
  isExclusionAppListEnabled: bool(false),
  isHideCollectionsOnNavBar: bool(false),
  isShowNavBarItemsOnHoverOnly: bool(false),
  isKeepMainWindowClosedOnRestartEnabled: bool(false),
  isAutoClearSettingsEnabled: bool(false),
  autoClearSettingsDuration: int(1),
  autoClearSettingsDurationType: text("months"),
  isAutoMaskWordsListEnabled: bool(false),
  autoMaskWordsList: text(""),
  isHideMacOSDockIcon: bool(false),
  isHistoryDetectLanguageEnabled: bool(true),
  historyDetectLanguageMinLines: int(3),
  copyPasteDelay: int(0, sync),
  copyPasteSequencePinnedDelay: int(3, sync),
  copyPasteSequenceIsReversOrder: bool(false, sync),
  pasteSequenceEachSeparator: text("", sync),
  isSearchNameOrLabelOnly: bool(true),
  isAutoCloseOnCopyPaste: bool(false),
  isAutoPreviewLinkCardsEnabled: bool(true),
  isAutoGenerateLinkCardsEnabled: bool(true),
  isAutoFavoriteOnDoubleCopyEnabled: bool(true),
  isShowCollectionNameOnNavBar: bool(true),
  isShowDisabledCollectionsOnNavBarMenu: bool(true),
  isClipNotesHoverCardsEnabled: bool(true),
  clipNotesHoverCardsDelayMS: int(2000),
  clipNotesMaxWidth: int(220),
  clipNotesMaxHeight: int(120),
  isSkipAutoStartPrompt: bool(false),
  isAnonymousAnalyticsEnabled: bool(true, sync),
  userSelectedLanguage: text("", sync),
  isHistoryAutoUpdateOnCaputureEnabled: bool(true, sync),
  isHistoryAutoTrimOnCaputureEnabled: bool(true),
  isIdleScreenAutoLockEnabled: bool(false),
  idleScreenAutoLockTimeInMinutes: nullableInt(),
  isShowHistoryCaptureOnLockedScreen: bool(false),
  screenLockPassCode: nullableText(sync),
  screenLockPassCodeLength: int(0),
  screenLockRecoveryPasswordMasked: nullableText(),
  isAppLocked: bool(false),
  isScreenLockPassCodeRequireOnStart: bool(false),
  isFirstRunAfterUpdate: bool(false),
  clipTextMinLength: int(0),
  clipTextMaxLength: int(5000),
  historyPreviewLineLimit: nullableInt(sync),
  isImageCaptureDisabled: bool(false),
  isMenuItemCopyOnlyEnabled: bool(false),
  isNoteIconsEnabled: bool(true),
  defaultNoteIconType: text("MessageSquareText"),
  isHistoryPanelVisibleOnly: bool(false),
  isSavedClipsPanelVisibleOnly: bool(false),
  isSimplifiedLayout: bool(true),
  isMainWindowOnTop: bool(false),
  isSingleClickToCopyPaste: bool(false, sync),
  isMultipleClipsOpenEnabled: bool(false, sync),
  isSingleClickKeyboardFocus: bool(false, sync),
  isSingleClickToCopyPasteQuickWindow: bool(false, sync),
  isQuickPasteCopyOnly: bool(false, sync),
  isQuickPasteAutoClose: bool(true, sync),
  isKeepPinnedOnClearEnabled: bool(false, sync),
  isKeepStarredOnClearEnabled: bool(false, sync),
  protectedCollections: list([]),
  hasPinProtectedCollections: bool(false),
  globalTemplatesEnabled: bool(true, sync),
  globalTemplates: { kind: "json", value: [] as GlobalTemplate[] } as KeyDefault<GlobalTemplate[]>,
  isDoubleClickTrayToOpenEnabledOnWindows: bool(false),
  isLeftClickTrayToOpenEnabledOnWindows: bool(false),
  isLeftClickTrayDisabledOnWindows: bool(false),
  isSpecialCopyPasteHistoryEnabled: bool(true),
  enabledSpecialPasteOperations: list(SPECIAL_PASTE_OPERATIONS),
  specialPasteCategoriesOrder: list(SPECIAL_PASTE_CATEGORIES),
};

export const SETTING_SPECS = { ...GENERIC_SPECS, ...OWN_SPECS };

export type SettingKey = keyof typeof SETTING_SPECS;
export type GenericKey = keyof typeof GENERIC_SPECS;
export type OwnKey = keyof typeof OWN_SPECS;

export type SettingsValues = { [K in SettingKey]: (typeof SETTING_SPECS)[K]["value"] };

export const SETTING_KEYS = Object.keys(SETTING_SPECS) as SettingKey[];

export const GENERIC_KEYS = Object.keys(GENERIC_SPECS) as GenericKey[];
export const OWN_KEYS = Object.keys(OWN_SPECS) as OwnKey[];

export function isGenericKey(key: SettingKey): key is GenericKey {
  return Object.hasOwn(GENERIC_SPECS, key);
}

export function isSettingKey(key: string): key is SettingKey {
  return Object.hasOwn(SETTING_SPECS, key);
}

export function specOf(key: SettingKey): KeyDefault<unknown> {
  return SETTING_SPECS[key];
}

// A fresh copy of every default (lists are copied so no store shares them).
export function defaultSettings(): SettingsValues {
  const values = {} as Record<SettingKey, unknown>;
  for (const key of SETTING_KEYS) {
    const value = SETTING_SPECS[key].value;
    values[key] = Array.isArray(value) ? [...value] : value;
  }
  return values as SettingsValues;
}

// The keys whose change also changes the tray menu. The language is not one:
// the menu follows `change_menu_language`, after which the switch rebuilds it.
export const TRAY_MENU_KEYS: ReadonlySet<SettingKey> = new Set<SettingKey>([
  "isHistoryEnabled", "isAppLocked", "isImageCaptureDisabled", "isMenuItemCopyOnlyEnabled",
]);
