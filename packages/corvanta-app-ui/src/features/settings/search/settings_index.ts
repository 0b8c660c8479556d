// The table the settings search walks: each screen with its cards, their
// texts (namespace and English key), extra English search words, the card
// they sit in, the settings they need on, and the system they exist on.
import { LANGUAGES } from "../../../i18n/languages";
import type { Namespace } from "../../../i18n/texts";

export type TextRef = readonly [Namespace, string];

export interface IndexCard {
  title: TextRef;
  texts?: readonly TextRef[];
  words?: string;
  id?: string;
  card?: string;
  needs?: readonly NeedKey[];
  system?: "windows" | "macos";
}

export interface IndexScreen {
  path: string;
  title: TextRef;
  cards: readonly IndexCard[];
}

export type NeedKey = "isHistoryEnabled" | "isHistoryDetectLanguageEnabled";

// The card that turns each needed setting on.
export const ENABLING_CARD: Record<NeedKey, TextRef> = {
  isHistoryEnabled: ["settings", "Capture History"],
  isHistoryDetectLanguageEnabled: ["settings", "Programming Language Detection"],
};

export function cardId(card: IndexCard): string {
  return card.id ?? card.title[1];
}

const s = (key: string): TextRef => ["settings", key];
const b = (key: string): TextRef => ["backuprestore", key];
const capture: readonly NeedKey[] = ["isHistoryEnabled"];
const detect: readonly NeedKey[] = ["isHistoryEnabled", "isHistoryDetectLanguageEnabled"];

const HISTORY: IndexScreen = {
  path: "history",
  title: s("Clipboard History Settings"),
  cards: [
    { title: s("Capture History"), texts: [s("Enable history capture")], words: "pause stop record monitor clipboard" },
    { title: s("Capture History Text Length Limits"), needs: capture, words: "minimum maximum characters size",
      texts: [s("Minimum length"), s("Maximum length")] },
    { title: s("History Item Preview Max Lines"), needs: capture, words: "lines preview rows",
      texts: [s("Set the maximum number of lines to display in the preview of a history item")] },
    { title: s("Auto-Update on Capture"), needs: capture, texts: [s("Enable auto update on capture")] },
    { title: s("Auto-Trim Spaces on Capture"), needs: capture, texts: [s("Enable auto trim spaces on history capture")] },
    { title: s("Disable Image Capture"), needs: capture, texts: [s("Disable capturing and storing images from clipboard")],
      words: "pictures screenshots" },
    { title: s("Auto-Star on Double Copy"), needs: capture, words: "favorite favourite" },
    { title: s("Skip a Second Copy of the Same Text"), id: "isSkipSameTextCopyEnabled", needs: capture,
      words: "duplicate twice markdown" },
    { title: s("Auto-Generate Link Card Preview"), needs: capture, words: "url website" },
    { title: s("Auto-Preview Link on Hover"), needs: capture, words: "url website" },
    { title: s("Excluded Apps List"), needs: capture, words: "ignore block blacklist password manager programs",
      texts: [s("List each application name or window identifier on a new line.")] },
    { title: s("Stop Words List"), needs: capture, words: "ignore exclude block words sentences",
      texts: [s("List each word or sentence on a new line.")] },
    { title: s("Auto Masking Words List"), needs: capture, words: "sensitive hide secret mask" },
    { title: s("Programming Language Detection"), needs: capture, texts: [s("Enable programming language detection")],
      words: "code syntax" },
    { title: s("Minimum number of lines to trigger detection"), needs: detect, texts: [s("Number of lines")] },
    { title: s("Programming Language Selection"), needs: detect, words: "code syntax languages" },
    { title: s("Prioritize Language Detection"), needs: detect, card: "Programming Language Selection" },
    { title: s("Auto-Clear Settings"), words: "remove old expire days weeks months cleanup",
      texts: [s("Configure settings to automatically delete clipboard history items after a specified duration.")] },
    { title: s("Maximum Number of History Items"), id: "isHistoryLimitEnabled", words: "limit count oldest delete" },
    { title: s("Keep Items on Clear"), words: "preserve clear" },
    { title: s("Keep Pinned Items"), card: "Keep Items on Clear", texts: [s("Preserve pinned items when clearing history")] },
    { title: s("Keep Starred Items"), card: "Keep Items on Clear", texts: [s("Preserve starred items when clearing history")] },
    { title: s("Special Copy/Paste Operations"), words: "transform convert case encode decode format",
      texts: [s("Enable special text transformation options for clipboard history items")] },
  ],
};

const COLLECTIONS: IndexScreen = {
  path: "collections",
  title: ["collections", "Manage Collections"],
  cards: [
    { title: ["collections", "Add Collection"], words: "new create" },
    { title: s("Show collection name on the navbar") },
    { title: ["collections", "Protect Collections with PIN"], words: "pin password protection lock" },
  ],
};

const PREFERENCES: IndexScreen = {
  path: "preferences",
  title: s("User Preferences"),
  cards: [
    { title: s("Application Auto Start"), words: "login startup boot" },
    { title: s("Usage statistics"), words: "analytics anonymous" },
    { title: s("Application Starts with Main Window Hidden"), words: "minimized tray" },
    { title: s("Tray Icon Behavior on Windows"), words: "tray icon click notification area",
      texts: [s("Configure how the system tray icon responds to mouse clicks")] },
    { title: s("Double-click toggles app visibility"), card: "Tray Icon Behavior on Windows" },
    { title: s("Left-click toggles app visibility"), card: "Tray Icon Behavior on Windows" },
    { title: s("Disable left-click context menu"), card: "Tray Icon Behavior on Windows" },
    { title: s("Custom Application Data Location"), words: "folder directory database storage move path" },
    { title: s("Application UI Fonts Scale"), words: "font size zoom" },
    { title: s("Application UI Color Theme"), words: "dark light theme" },
    { title: s("Application UI Language"), words: `language translation ${LANGUAGES.map((language) => language.name).join(" ")}` },
    { title: s("Swap Panels Layout") },
    { title: s("Simplified Panel Layout") },
    { title: s("Panel Visibility") },
    { title: s("Show History Panel Only"), card: "Panel Visibility" },
    { title: s("Show Boards and Clips Panel Only"), card: "Panel Visibility" },
    { title: s("Show Both Panels"), card: "Panel Visibility" },
    { title: s("Board Sizes Reset") },
    { title: s("Hide the bar below the clipboard history"), id: "isBottomBarHidden" },
    { title: s("Hide the search above the clipboard history"), id: "isHistorySearchHidden" },
    { title: s("Compact Window"), id: "CompactWindow" },
    { title: s("Hide the times between history items"), id: "isHistoryTimeHidden", card: "CompactWindow" },
    { title: s("Show the number of hidden lines on the right"), id: "isMoreLinesOnRight", card: "CompactWindow" },
    { title: s("Hide the title bar"), id: "isTitleBarHidden", card: "CompactWindow" },
    { title: s("Hide the window with Escape"), id: "isEscapeHidesWindow", card: "CompactWindow" },
    { title: s("Allow a smaller window"), id: "isSmallWindowAllowed", card: "CompactWindow" },
    { title: s("Show navbar elements on hover only") },
    { title: s("Hide collections menu on the navbar") },
    { title: s("Copy only from menu items") },
    { title: s("Single Click Copy/Paste") },
    { title: s("Keep multiple clips open") },
    { title: s("Question before deleting"), words: "confirm delete" },
    { title: s("Single-Click Keyboard Focus") },
    { title: s("Show collection name on the navbar") },
    { title: s("Show disabled collections on the navbar list") },
    { title: s("Global System OS Hotkeys"), words: "shortcut keyboard keys hotkey",
      texts: [s("Set system OS hotkeys to show/hide the main app window and quick paste window. Supports up to 3-key combinations.")] },
    { title: ["settings2", "Show/Hide Main App Window"], id: "toggleWindows", card: "Global System OS Hotkeys" },
    { title: ["settings2", "Show/Hide Quick Paste Window"], id: "quickPaste", card: "Global System OS Hotkeys" },
    { title: s("Hide the App Dock Icon"), system: "macos" },
    { title: s("Enable Clip Title Hover Show with Delay"), words: "notes delay hover" },
    { title: s("Clip Notes Popup Maximum Dimensions"), words: "notes size width height" },
    { title: s("Quick Paste Window Options"), words: "quick paste popup" },
    { title: s("Show Note Icons on Clips") },
    { title: ["templates", "globalTemplatesTitle"], id: "globalTemplatesTitle", words: "snippet signature reusable variables",
      texts: [["templates", "Manage reusable text snippets that can be inserted into any clip using {{template_name}}."]] },
    { title: s("Date and Time in Clips"), id: "isDatePlaceholdersEnabled", words: "date time placeholder format" },
  ],
};

const BACKUP: IndexScreen = {
  path: "backup-restore",
  title: b("Backup and Restore"),
  cards: [
    { title: b("Create Backup"), texts: [b("Include images in backup")], words: "archive zip save" },
    { title: b("Restore Data"), texts: [b("Auto Backup on Restore"), b("Restore from File...")], words: "archive zip" },
    { title: b("Export and Import Settings"), words: "settings file json transfer" },
  ],
};

const SECURITY: IndexScreen = {
  path: "security",
  title: s("Security"),
  cards: [
    { title: s("Lock Screen Passcode"), words: "pin password protection",
      texts: [s("Set a passcode to unlock the locked screen and protect your data from unauthorized access.")] },
    { title: s("Recovery Password for Lock Screen Passcode"), words: "forgot reset" },
    { title: s("Show Clipboard History Capture Control on Lock Screen") },
    { title: s("Auto Lock the Screen on User Inactivity"), words: "idle timeout minutes" },
    { title: s("Require Screen Unlock at Application Start"), words: "launch startup" },
  ],
};

export const SETTINGS_INDEX: readonly IndexScreen[] = [HISTORY, COLLECTIONS, PREFERENCES, BACKUP, SECURITY];
