// What the settings store holds for each setting while no row is stored. The
// names and forms come from the back end's settings table
// (bridge/setting_keys.generated.ts), so this table must name every setting
// the pages keep, each with a value of its form, or it does not compile. The
// values are the store's own: some differ from the back end's fallbacks on
// purpose (no paste delay, a paste sequence in order, no idle lock time).
import type { SETTING_KINDS } from "../../bridge/setting_keys.generated";

export interface GlobalTemplate {
  id: string;
  name: string;
  value: string;
  isEnabled: boolean;
}

// The value the store holds for each form.
interface FormValues {
  bool: boolean;
  int: number;
  nullableInt: number | null;
  text: string;
  nullableText: string | null;
  list: string[];
  json: GlobalTemplate[];
}

export type Kind = keyof FormValues;
export type SettingKey = keyof typeof SETTING_KINDS;
export type SettingsValues = { [K in SettingKey]: FormValues[(typeof SETTING_KINDS)[K]] };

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

export const SETTING_DEFAULTS: Readonly<SettingsValues> = {
  // The generic group.
  deleteConfirmation: "ask",
  isSkipSameTextCopyEnabled: false,
  isHistoryLimitEnabled: false,
  historyLimit: 1000,
  isQuickPastePlainLinks: false,
  isHistoryTimeHidden: false,
  isMoreLinesOnRight: false,
  isTitleBarHidden: false,
  isEscapeHidesWindow: false,
  isSmallWindowAllowed: false,
  isBottomBarHidden: true,
  isHistorySearchHidden: false,
  isDatePlaceholdersEnabled: false,
  datePlaceholderFormat: "YYYY-MM-DD",
  timePlaceholderFormat: "HH:mm",
  // Keys with their own setters.
  appLastUpdateVersion: "0.0.1",
  appLastUpdateDate: "",
  isHistoryEnabled: true,
  isFirstRun: true,
  historyDetectLanguagesEnabledList: [],
  historyDetectLanguagesPrioritizedList: [],
  appToursCompletedList: [],
  appToursSkippedList: [],
  historyExclusionList: "",
  historyExclusionAppList: "",
  isExclusionListEnabled: false,
  isExclusionAppListEnabled: false,
  isHideCollectionsOnNavBar: false,
  isShowNavBarItemsOnHoverOnly: false,
  isKeepMainWindowClosedOnRestartEnabled: false,
  isAutoClearSettingsEnabled: false,
  autoClearSettingsDuration: 1,
  autoClearSettingsDurationType: "months",
  isAutoMaskWordsListEnabled: false,
  autoMaskWordsList: "",
  isHideMacOSDockIcon: false,
  isHistoryDetectLanguageEnabled: true,
  historyDetectLanguageMinLines: 3,
  copyPasteDelay: 0,
  copyPasteSequencePinnedDelay: 3,
  copyPasteSequenceIsReversOrder: false,
  pasteSequenceEachSeparator: "",
  isSearchNameOrLabelOnly: true,
  isAutoCloseOnCopyPaste: false,
  isAutoPreviewLinkCardsEnabled: true,
  isAutoGenerateLinkCardsEnabled: true,
  isAutoFavoriteOnDoubleCopyEnabled: true,
  isShowCollectionNameOnNavBar: true,
  isShowDisabledCollectionsOnNavBarMenu: true,
  isClipNotesHoverCardsEnabled: true,
  clipNotesHoverCardsDelayMS: 2000,
  clipNotesMaxWidth: 220,
  clipNotesMaxHeight: 120,
  isSkipAutoStartPrompt: false,
  isAnonymousAnalyticsEnabled: true,
  userSelectedLanguage: "",
  isHistoryAutoUpdateOnCaputureEnabled: true,
  isHistoryAutoTrimOnCaputureEnabled: true,
  isIdleScreenAutoLockEnabled: false,
  idleScreenAutoLockTimeInMinutes: null,
  isShowHistoryCaptureOnLockedScreen: false,
  screenLockPassCode: null,
  screenLockPassCodeLength: 0,
  screenLockRecoveryPasswordMasked: null,
  isAppLocked: false,
  isScreenLockPassCodeRequireOnStart: false,
  isFirstRunAfterUpdate: false,
  clipTextMinLength: 0,
  clipTextMaxLength: 5000,
  historyPreviewLineLimit: null,
  isImageCaptureDisabled: false,
  isMenuItemCopyOnlyEnabled: false,
  isNoteIconsEnabled: true,
  defaultNoteIconType: "MessageSquareText",
  isHistoryPanelVisibleOnly: false,
  isSavedClipsPanelVisibleOnly: false,
  isSimplifiedLayout: true,
  isMainWindowOnTop: false,
  isSingleClickToCopyPaste: false,
  isMultipleClipsOpenEnabled: false,
  isSingleClickKeyboardFocus: false,
  isSingleClickToCopyPasteQuickWindow: false,
  isQuickPasteCopyOnly: false,
  isQuickPasteAutoClose: true,
  isKeepPinnedOnClearEnabled: false,
  isKeepStarredOnClearEnabled: false,
  protectedCollections: [],
  hasPinProtectedCollections: false,
  globalTemplatesEnabled: true,
  globalTemplates: [],
  isDoubleClickTrayToOpenEnabledOnWindows: false,
  isLeftClickTrayToOpenEnabledOnWindows: false,
  isLeftClickTrayDisabledOnWindows: false,
  isSpecialCopyPasteHistoryEnabled: true,
  enabledSpecialPasteOperations: SPECIAL_PASTE_OPERATIONS,
  specialPasteCategoriesOrder: SPECIAL_PASTE_CATEGORIES,
};
