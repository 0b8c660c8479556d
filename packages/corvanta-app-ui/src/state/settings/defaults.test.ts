import { describe, expect, it } from "vitest";
import { SETTING_KINDS } from "../../bridge/setting_keys.generated";
import { defaultSettings, SPECIAL_PASTE_CATEGORIES, SPECIAL_PASTE_OPERATIONS } from "./keys";

// The store's defaults as the settings screens document them, by value. Each
// setting the pages keep must be named exactly once; the paste delay, the
// sequence order and the idle lock time differ from the back end's fallbacks
// (2, reversed, 15 minutes) on purpose.
const ON = [
  "isBottomBarHidden", "isHistoryEnabled", "isFirstRun", "isHistoryDetectLanguageEnabled", "isSearchNameOrLabelOnly",
  "isAutoPreviewLinkCardsEnabled", "isAutoGenerateLinkCardsEnabled", "isAutoFavoriteOnDoubleCopyEnabled",
  "isShowCollectionNameOnNavBar", "isShowDisabledCollectionsOnNavBarMenu", "isClipNotesHoverCardsEnabled",
  "isAnonymousAnalyticsEnabled", "isHistoryAutoUpdateOnCaputureEnabled", "isHistoryAutoTrimOnCaputureEnabled",
  "isNoteIconsEnabled", "isSimplifiedLayout", "isQuickPasteAutoClose", "globalTemplatesEnabled", "isSpecialCopyPasteHistoryEnabled",
];
const OFF = [
  "isSkipSameTextCopyEnabled", "isHistoryLimitEnabled", "isQuickPastePlainLinks", "isHistoryTimeHidden", "isMoreLinesOnRight",
  "isTitleBarHidden", "isEscapeHidesWindow", "isSmallWindowAllowed", "isHistorySearchHidden", "isDatePlaceholdersEnabled",
  "isExclusionListEnabled", "isExclusionAppListEnabled", "isHideCollectionsOnNavBar", "isShowNavBarItemsOnHoverOnly",
  "isKeepMainWindowClosedOnRestartEnabled", "isAutoClearSettingsEnabled", "isAutoMaskWordsListEnabled", "isHideMacOSDockIcon",
  "copyPasteSequenceIsReversOrder", "isAutoCloseOnCopyPaste", "isSkipAutoStartPrompt", "isIdleScreenAutoLockEnabled",
  "isShowHistoryCaptureOnLockedScreen", "isAppLocked", "isScreenLockPassCodeRequireOnStart", "isFirstRunAfterUpdate",
  "isImageCaptureDisabled", "isMenuItemCopyOnlyEnabled", "isHistoryPanelVisibleOnly", "isSavedClipsPanelVisibleOnly",
  "isMainWindowOnTop", "isSingleClickToCopyPaste", "isMultipleClipsOpenEnabled", "isSingleClickKeyboardFocus",
  "isSingleClickToCopyPasteQuickWindow", "isQuickPasteCopyOnly", "isKeepPinnedOnClearEnabled", "isKeepStarredOnClearEnabled",
  "hasPinProtectedCollections", "isDoubleClickTrayToOpenEnabledOnWindows", "isLeftClickTrayToOpenEnabledOnWindows",
  "isLeftClickTrayDisabledOnWindows",
];
const NULL = ["idleScreenAutoLockTimeInMinutes", "screenLockPassCode", "screenLockRecoveryPasswordMasked", "historyPreviewLineLimit"];
const EMPTY_TEXT = [
  "appLastUpdateDate", "historyExclusionList", "historyExclusionAppList", "autoMaskWordsList", "pasteSequenceEachSeparator",
  "userSelectedLanguage",
];
const EMPTY_LIST = [
  "historyDetectLanguagesEnabledList", "historyDetectLanguagesPrioritizedList", "appToursCompletedList", "appToursSkippedList",
  "protectedCollections", "globalTemplates",
];
const VALUES: Record<string, unknown> = {
  deleteConfirmation: "ask", historyLimit: 1000, datePlaceholderFormat: "YYYY-MM-DD", timePlaceholderFormat: "HH:mm",
  appLastUpdateVersion: "0.0.1", autoClearSettingsDuration: 1, autoClearSettingsDurationType: "months",
  historyDetectLanguageMinLines: 3, copyPasteDelay: 0, copyPasteSequencePinnedDelay: 3, clipNotesHoverCardsDelayMS: 2000,
  clipNotesMaxWidth: 220, clipNotesMaxHeight: 120, screenLockPassCodeLength: 0, clipTextMinLength: 0, clipTextMaxLength: 5000,
  defaultNoteIconType: "MessageSquareText", enabledSpecialPasteOperations: SPECIAL_PASTE_OPERATIONS,
  specialPasteCategoriesOrder: SPECIAL_PASTE_CATEGORIES,
};

function documented(): Record<string, unknown> {
  const table: Record<string, unknown> = { ...VALUES };
  const groups: Array<[string[], unknown]> = [[ON, true], [OFF, false], [NULL, null], [EMPTY_TEXT, ""], [EMPTY_LIST, []]];
  for (const [keys, value] of groups) {
    for (const key of keys) {
      expect(table, `${key} is documented twice`).not.toHaveProperty(key);
      table[key] = value;
    }
  }
  return table;
}

describe("the settings store's defaults", () => {
  it("are the documented ones, for every setting the pages keep and no other", () => {
    const table = documented();
    expect(new Set(Object.keys(table))).toEqual(new Set(Object.keys(SETTING_KINDS)));
    expect(defaultSettings()).toEqual(table);
  });

  it("give each store a copy of the default lists", () => {
    const first = defaultSettings();
    first.enabledSpecialPasteOperations.pop();
    expect(defaultSettings().enabledSpecialPasteOperations).toHaveLength(46);
  });
});
