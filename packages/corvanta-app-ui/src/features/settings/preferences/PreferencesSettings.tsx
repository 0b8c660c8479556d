import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { changeLanguage } from "../../../state/language";
import { call } from "../../../bridge";
import { LANGUAGES } from "../../../i18n/languages";
import { plainText } from "../../../i18n/plain_text";
import { Text, type TextKey } from "../../../i18n/Text";
import { showToast } from "../../../state/page_state";
import {
  plainSetters, setIsHistoryPanelVisibleOnly, setIsMultipleClipsOpenEnabled,
  setIsSavedClipsPanelVisibleOnly, setIsSingleClickKeyboardFocus, setIsSingleClickToCopyPaste, setOption, setShowBothPanels,
  setterName, useSettings, type SettingKey,
} from "../../../state/settings";
import { themeStore, useTheme, type ThemeMode } from "../../../state/theme_store";
import { FONT_SIZES, uiStore, useUi } from "../../../state/ui_store";
import { BUTTON, ScreenFrame, SettingCard, SettingRow } from "../card_parts";
import { saveAnalyticsPreference } from "./analytics_switch";
import { DataLocationCard } from "./DataLocationCard";
import { HotkeysCard } from "./HotkeysCard";
import { NotesCards } from "./NotesCards";
import { TrayCard } from "./TrayCard";
import { DELETE_CHOICES, resetBoardSizes } from "./rules";
import { Flag } from "../../../i18n/Flag";

function OwnSwitchCard({ title, setting, text, write, id }: { title: TextKey<"settings">; setting: SettingKey; text: TextKey<"settings">; write?: (on: boolean) => unknown; id?: string }) {
  const on = useSettings((state) => state[setting]) === true;
  const change = write ?? ((value: boolean) => (plainSetters as unknown as Record<string, (v: boolean) => Promise<void>>)[setterName(setting)](value));
  return <SettingCard title={title} id={id} text={text} toggle={{ checked: on, onChange: (value) => void change(value) }} />;
}

function AutoStartCard() {
  const [on, setOn] = useState<boolean | null>(null);
  const skip = useSettings((state) => state.isSkipAutoStartPrompt);
  useEffect(() => { call("is_autostart_enabled").then(setOn, () => setOn(false)); }, []);
  const change = (value: boolean) => call("autostart", { enabled: value }).then(() => setOn(value), (error: unknown) => console.error("Failed to change the auto start:", error));
  return (
    <SettingCard title="Application Auto Start" text="Enable application auto start on system boot" toggle={{ checked: on === true, onChange: (value) => void change(value) }}>
      {on === false && (
        <label className="flex items-center gap-2 text-xs">
          <input type="checkbox" checked={skip} onChange={(event) => void plainSetters.setIsSkipAutoStartPrompt(event.target.checked)} />
          <Text ns="settings" k="Skip auto start prompt on app launch" />
        </label>
      )}
    </SettingCard>
  );
}

function FontCard() {
  const fontSize = useUi((state) => state.fontSize);
  return (
    <SettingCard title="Application UI Fonts Scale" text="Change the application user interface font size scale">
      <div className="flex flex-wrap gap-1">
        {FONT_SIZES.map((size) => (
          <button key={size} type="button" aria-pressed={size === fontSize} className={`${BUTTON} ${size === fontSize ? "bg-sky-100 dark:bg-sky-900/40" : ""}`}
            onClick={() => uiStore.getState().set({ fontSize: size })}>{size}</button>
        ))}
        <button type="button" className={BUTTON} disabled={fontSize === "100%"} onClick={() => uiStore.getState().set({ fontSize: "100%" })}><Text ns="settings" k="Reset" /></button>
      </div>
    </SettingCard>
  );
}

function ThemeCard() {
  const mode = useTheme((state) => state.mode);
  const themes: Array<[ThemeMode, TextKey<"navbar">]> = [["light", "Theme:::Light"], ["dark", "Theme:::Dark"], ["system", "Theme:::System"]];
  return (
    <SettingCard title="Application UI Color Theme" text="Change the application user interface color theme">
      <div className="flex gap-1">
        {themes.map(([id, label]) => (
          <button key={id} type="button" aria-pressed={mode === id} className={`${BUTTON} ${mode === id ? "bg-sky-100 dark:bg-sky-900/40" : ""}`}
            onClick={() => themeStore.getState().setMode(id)}><Text ns="navbar" k={label} /></button>
        ))}
      </div>
    </SettingCard>
  );
}

function LanguageCard() {
  const { i18n } = useTranslation();
  return (
    <SettingCard title="Application UI Language" text="Change the application user interface language">
      <div className="flex flex-wrap gap-1">
        {LANGUAGES.map((language) => (
          <button key={language.code} type="button" data-language={language.code} aria-pressed={i18n.resolvedLanguage === language.code}
            className={`${BUTTON} ${i18n.resolvedLanguage === language.code ? "bg-sky-100 dark:bg-sky-900/40" : ""}`}
            onClick={() => void changeLanguage(language.code)}><Flag language={language} /> {language.name}</button>
        ))}
      </div>
    </SettingCard>
  );
}

function PanelsCards() {
  const historyOnly = useSettings((state) => state.isHistoryPanelVisibleOnly);
  const clipsOnly = useSettings((state) => state.isSavedClipsPanelVisibleOnly);
  const swap = useUi((state) => state.isSwapPanels);
  const simplified = useSettings((state) => state.isSimplifiedLayout);
  const log = (text: string) => (error: unknown) => console.error(text, error);
  return (
    <>
      <SettingCard title="Swap Panels Layout" text="Switch the layout position of panels in Clipboard History and Paste Menu views"
        toggle={{ checked: swap, onChange: (value) => { if (!historyOnly && !clipsOnly) uiStore.getState().set({ isSwapPanels: value }); } }} />
      <SettingCard title="Simplified Panel Layout" text="Enable simplified, less boxy layout for a cleaner and more streamlined interface design"
        toggle={{ checked: simplified, onChange: (value) => void plainSetters.setIsSimplifiedLayout(value) }} />
      <SettingCard title="Panel Visibility" text="Control which panels are visible in the main window">
        <SettingRow title="Show History Panel Only" text="Clipboard history panel visible" checked={historyOnly}
          onChange={(value) => void Promise.resolve(setIsHistoryPanelVisibleOnly(value)).catch(log("Failed to update history panel visibility:"))} />
        <SettingRow title="Show Boards and Clips Panel Only" text="Boards, saved clips and menu items panel visible" checked={clipsOnly}
          onChange={(value) => void Promise.resolve(setIsSavedClipsPanelVisibleOnly(value)).catch(log("Failed to update saved clips panel visibility:"))} />
        <SettingRow title="Show Both Panels" text="Both clipboard history and saved clips panels visible" checked={!historyOnly && !clipsOnly}
          onChange={() => void setShowBothPanels()} />
        {(historyOnly || clipsOnly) && <p className="text-xs text-slate-500"><Text ns="settings" k="Note: At least one panel must remain visible in main window." /></p>}
      </SettingCard>
      <SettingCard title="Board Sizes Reset" text="Set the pinned board and the boards in all tabs back to their default sizes">
        <button type="button" className={BUTTON} onClick={() => { resetBoardSizes(); showToast({ title: plainText("settings", "The boards have their default sizes again"), duration: 3000 }); }}>
          <Text ns="settings" k="Reset Board Sizes to Default" />
        </button>
      </SettingCard>
    </>
  );
}

const COMPACT_ROWS: Array<[TextKey<"settings">, SettingKey, TextKey<"settings">?]> = [
  ["Hide the times between history items", "isHistoryTimeHidden"],
  ["Show the number of hidden lines on the right", "isMoreLinesOnRight", "So that it does not cover the start of the last line"],
  ["Hide the title bar", "isTitleBarHidden", "Move the mouse to the top edge of the window to show it. Drag an empty place, such as between the panels, to move the window."],
  ["Hide the window with Escape", "isEscapeHidesWindow", "Open menus, searches and selections are closed first"],
  ["Allow a smaller window", "isSmallWindowAllowed", "Down to 300 × 400, when only the clipboard history panel is shown"],
];

function CompactCard() {
  const values = useSettings((state) => COMPACT_ROWS.map(([, key]) => state[key] === true).join(","));
  const on = values.split(",").map((value) => value === "true");
  return (
    <SettingCard title="Compact Window" id="CompactWindow" text="Saves space in the window" toggle={undefined}>
      <div className={on.some(Boolean) ? "" : "opacity-60"}>
        {COMPACT_ROWS.map(([title, key, text], at) => <SettingRow key={key} id={key} title={title} text={text} checked={on[at]} onChange={(value) => void setOption(key, value)} />)}
      </div>
    </SettingCard>
  );
}

function DeleteQuestionCard() {
  const choice = useSettings((state) => state.deleteConfirmation);
  return (
    <SettingCard title="Question before deleting" text="The second click on Delete confirms it. A double click can do that by accident. Without a question, only history items are deleted. Clips, boards and menu items always ask.">
      <div className={`flex flex-col gap-1 ${choice === "ask" ? "opacity-60" : ""}`}>
        {DELETE_CHOICES.map(([id, label]) => (
          <label key={id} className="flex items-center gap-2 text-sm">
            <input type="radio" name="deleteConfirmation" checked={choice === id} onChange={() => void setOption("deleteConfirmation", id)} />
            <Text ns="settings" k={label} />
          </label>
        ))}
      </div>
    </SettingCard>
  );
}

export default function PreferencesSettings() {
  const isMac = useUi((state) => state.isMacOSX);
  return (
    <ScreenFrame title="User Preferences">
      <AutoStartCard />
      <OwnSwitchCard title="Usage statistics" setting="isAnonymousAnalyticsEnabled" write={saveAnalyticsPreference}
        text="Help improve Corvanta by sharing which features you use, along with your app version, operating system and an identifier that stays the same for this device. Clipboard contents and search text are never sent. You can turn this off at any time." />
      <OwnSwitchCard title="Application Starts with Main Window Hidden" setting="isKeepMainWindowClosedOnRestartEnabled"
        text="Keep the main application window hidden when the app restarts. You can reopen it using the menu bar or taskbar menu, or using global hotkeys." />
      {!isMac && <TrayCard />}
      <DataLocationCard />
      <FontCard />
      <ThemeCard />
      <LanguageCard />
      <PanelsCards />
      <OwnSwitchCard title="Hide the bar below the clipboard history" setting="isBottomBarHidden" id="isBottomBarHidden" write={(on) => setOption("isBottomBarHidden", on)}
        text="Move the mouse to the bottom of the history to show it. It also comes back while you drag or select items." />
      <OwnSwitchCard title="Hide the search above the clipboard history" setting="isHistorySearchHidden" id="isHistorySearchHidden" write={(on) => setOption("isHistorySearchHidden", on)}
        text="Move the mouse to the top of the history to show it. It stays while you search, and is hidden again when the search is empty." />
      <CompactCard />
      <OwnSwitchCard title="Show navbar elements on hover only" setting="isShowNavBarItemsOnHoverOnly" text="Display navbar items only when the mouse hovers over the navigation bar to minimize visible UI elements" />
      <OwnSwitchCard title="Hide collections menu on the navbar" setting="isHideCollectionsOnNavBar" text="Hide collections menu dropdown on the navigation bar" />
      <OwnSwitchCard title="Copy only from menu items" setting="isMenuItemCopyOnlyEnabled" text="When enabled, clicking menu items will only copy content to clipboard instead of auto-pasting. This gives you more control over when and where content is pasted." />
      <OwnSwitchCard title="Single Click Copy/Paste" setting="isSingleClickToCopyPaste" write={setIsSingleClickToCopyPaste} text="Enable single-click to copy/paste clipboard history items and saved clips instead of requiring double-click." />
      <OwnSwitchCard title="Keep multiple clips open" setting="isMultipleClipsOpenEnabled" write={setIsMultipleClipsOpenEnabled} text="Keep saved clips open on any board when you open another one. When this is off, opening a clip closes the one that was open before." />
      <DeleteQuestionCard />
      <OwnSwitchCard title="Single-Click Keyboard Focus" setting="isSingleClickKeyboardFocus" write={setIsSingleClickKeyboardFocus} text="Set keyboard focus with a single click. Disables single-click copy/paste if set." />
      <OwnSwitchCard title="Show collection name on the navbar" setting="isShowCollectionNameOnNavBar" text="Display full name of selected collection on the navigation bar" />
      <OwnSwitchCard title="Show disabled collections on the navbar list" setting="isShowDisabledCollectionsOnNavBarMenu" text="Display disabled collections name on the navigation bar under collections menu" />
      <HotkeysCard />
      {isMac && <OwnSwitchCard title="Hide the App Dock Icon" setting="isHideMacOSDockIcon" text="App restart required" />}
      <NotesCards />
    </ScreenFrame>
  );
}
