#include "services/settings/settings_file.hpp"

#include <array>
#include <limits>

namespace corvanta::settings {

namespace {

using Type = SettingKind::Type;

constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();
constexpr std::string_view duration_types[] = { "days", "weeks", "months", "year" };
constexpr std::string_view delete_confirmations[] = { "ask", "askSafely", "doNotAsk" };

constexpr SettingKind boolean { Type::Bool };
constexpr SettingKind text { Type::Text };
constexpr SettingKind templates { Type::Templates };
constexpr SettingKind hotkey { Type::Hotkey };
constexpr SettingKind range(std::int32_t min, std::int32_t max) { return { Type::IntRange, {}, min, max }; }
constexpr SettingKind one_of(std::span<const std::string_view> choices) { return { Type::OneOf, choices }; }

constexpr std::array<SettingsFileEntry, 81> entries = { {
    { "autoClearSettingsDuration", range(1, 1000) },
    { "autoClearSettingsDurationType", one_of(duration_types) },
    { "autoMaskWordsList", text },
    { "clipNotesHoverCardsDelayMS", range(0, 60000) },
    { "clipNotesMaxHeight", range(0, 10000) },
    { "clipNotesMaxWidth", range(0, 10000) },
    { "clipTextMaxLength", range(0, int_max) },
    { "clipTextMinLength", range(0, int_max) },
    { "copyPasteDelay", range(0, 60) },
    { "copyPasteSequenceIsReversOrder", boolean },
    { "copyPasteSequencePinnedDelay", range(0, 60) },
    { "datePlaceholderFormat", text },
    { "defaultNoteIconType", text },
    { "deleteConfirmation", one_of(delete_confirmations) },
    { "enabledSpecialPasteOperations", text },
    { "globalTemplates", templates },
    { "globalTemplatesEnabled", boolean },
    { "historyDetectLanguageMinLines", range(0, int_max) },
    { "historyDetectLanguagesEnabledList", text },
    { "historyDetectLanguagesPrioritizedList", text },
    { "historyExclusionAppList", text },
    { "historyExclusionList", text },
    { "historyLimit", range(100, 1000000) },
    { "historyPreviewLineLimit", range(0, int_max) },
    { "hotKeysShowHideMainAppWindow", hotkey },
    { "hotKeysShowHideQuickPasteWindow", hotkey },
    { "isAutoClearSettingsEnabled", boolean },
    { "isAutoCloseOnCopyPaste", boolean },
    { "isAutoFavoriteOnDoubleCopyEnabled", boolean },
    { "isAutoGenerateLinkCardsEnabled", boolean },
    { "isAutoMaskWordsListEnabled", boolean },
    { "isAutoPreviewLinkCardsEnabled", boolean },
    { "isBottomBarHidden", boolean },
    { "isClipNotesHoverCardsEnabled", boolean },
    { "isDatePlaceholdersEnabled", boolean },
    { "isDoubleClickTrayToOpenEnabledOnWindows", boolean },
    { "isEscapeHidesWindow", boolean },
    { "isExclusionAppListEnabled", boolean },
    { "isExclusionListEnabled", boolean },
    { "isHideCollectionsOnNavBar", boolean },
    { "isHideMacOSDockIcon", boolean },
    { "isHistoryAutoTrimOnCaputureEnabled", boolean },
    { "isHistorySearchHidden", boolean },
    { "isHistoryAutoUpdateOnCaputureEnabled", boolean },
    { "isHistoryDetectLanguageEnabled", boolean },
    { "isHistoryEnabled", boolean },
    { "isHistoryLimitEnabled", boolean },
    { "isHistoryPanelVisibleOnly", boolean },
    { "isHistoryTimeHidden", boolean },
    { "isImageCaptureDisabled", boolean },
    { "isKeepMainWindowClosedOnRestartEnabled", boolean },
    { "isKeepPinnedOnClearEnabled", boolean },
    { "isKeepStarredOnClearEnabled", boolean },
    { "isLeftClickTrayDisabledOnWindows", boolean },
    { "isLeftClickTrayToOpenEnabledOnWindows", boolean },
    { "isMainWindowOnTop", boolean },
    { "isMenuItemCopyOnlyEnabled", boolean },
    { "isMoreLinesOnRight", boolean },
    { "isMultipleClipsOpenEnabled", boolean },
    { "isNoteIconsEnabled", boolean },
    { "isQuickPasteAutoClose", boolean },
    { "isQuickPasteCopyOnly", boolean },
    { "isQuickPastePlainLinks", boolean },
    { "isSavedClipsPanelVisibleOnly", boolean },
    { "isSearchNameOrLabelOnly", boolean },
    { "isShowCollectionNameOnNavBar", boolean },
    { "isShowDisabledCollectionsOnNavBarMenu", boolean },
    { "isShowHistoryCaptureOnLockedScreen", boolean },
    { "isShowNavBarItemsOnHoverOnly", boolean },
    { "isSimplifiedLayout", boolean },
    { "isSingleClickKeyboardFocus", boolean },
    { "isSingleClickToCopyPaste", boolean },
    { "isSingleClickToCopyPasteQuickWindow", boolean },
    { "isSkipSameTextCopyEnabled", boolean },
    { "isSmallWindowAllowed", boolean },
    { "isSpecialCopyPasteHistoryEnabled", boolean },
    { "isTitleBarHidden", boolean },
    { "pasteSequenceEachSeparator", text },
    { "specialPasteCategoriesOrder", text },
    { "timePlaceholderFormat", text },
    { "userSelectedLanguage", text },
} };

}

std::span<const SettingsFileEntry> settings_file_entries() { return entries; }

}
