import { Text, type TextKey } from "../../../i18n/Text";
import { plainSetters, useSettings } from "../../../state/settings";
import { setIsLeftClickTrayDisabledOnWindows, setIsLeftClickTrayToOpenEnabledOnWindows } from "../../../state/settings/screen_setters";
import { SettingCard, SettingRow } from "../card_parts";
import { trayWrites, type TrayKey } from "./rules";

const ROWS: Array<[TrayKey, TextKey<"settings">, TextKey<"settings">]> = [
  ["isDoubleClickTrayToOpenEnabledOnWindows", "Double-click toggles app visibility", "Double-clicking the tray icon shows or hides the main application window"],
  ["isLeftClickTrayToOpenEnabledOnWindows", "Left-click toggles app visibility", "Left-clicking the tray icon shows or hides the main application window"],
  ["isLeftClickTrayDisabledOnWindows", "Disable left-click context menu", "Prevents the context menu from appearing when left-clicking the tray icon"],
];

const WRITERS: Record<TrayKey, (on: boolean) => Promise<void>> = {
  isDoubleClickTrayToOpenEnabledOnWindows: (on) => plainSetters.setIsDoubleClickTrayToOpenEnabledOnWindows(on),
  isLeftClickTrayToOpenEnabledOnWindows: setIsLeftClickTrayToOpenEnabledOnWindows,
  isLeftClickTrayDisabledOnWindows: setIsLeftClickTrayDisabledOnWindows,
};

export function TrayCard() {
  const current = {
    isDoubleClickTrayToOpenEnabledOnWindows: useSettings((state) => state.isDoubleClickTrayToOpenEnabledOnWindows),
    isLeftClickTrayToOpenEnabledOnWindows: useSettings((state) => state.isLeftClickTrayToOpenEnabledOnWindows),
    isLeftClickTrayDisabledOnWindows: useSettings((state) => state.isLeftClickTrayDisabledOnWindows),
  };
  const change = async (key: TrayKey, on: boolean) => {
    try {
      for (const [row, value] of trayWrites(key, on, current)) await WRITERS[row](value);
    } catch (error) {
      console.error("Failed to change the tray icon behavior:", error);
    }
  };
  return (
    <SettingCard title="Tray Icon Behavior on Windows" text="Configure how the system tray icon responds to mouse clicks">
      {ROWS.map(([key, title, text]) => <SettingRow key={key} title={title} text={text} checked={current[key]} onChange={(on) => void change(key, on)} />)}
      {(current.isLeftClickTrayToOpenEnabledOnWindows || current.isLeftClickTrayDisabledOnWindows) && (
        <p className="text-xs text-slate-500"><Text ns="settings" k="Enabling either left-click option will disable the context menu to ensure proper functionality." /></p>
      )}
    </SettingCard>
  );
}
