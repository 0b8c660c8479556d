// The history window's bar: its "History" menu, a drag region, the pin and
// close buttons. Its always-on-top state is not stored.
import { useState } from "react";
import { Text } from "../../i18n/Text";
import { BarMenu, Item, Separator, Sub } from "../../components/MenuKit";
import { CaptureHistoryItems, FontSizeItems, PasteDelaySub, ThemeSub } from "./shared_menus";
import type { TitleBarSlots } from "../../components/bar_slots";
import { BarButton, CloseIcon, PinIcon } from "./WindowButtons";
import { hideWindow, lockScreen, minimizeWindow, setAlwaysOnTop, showMainWindow, toggleSplitView } from "./window_actions";

export function HistoryTitleBar({ slots = {} }: { slots?: TitleBarSlots }) {
  const [pinned, setPinned] = useState(false);
  const togglePin = () => {
    void setAlwaysOnTop(!pinned);
    setPinned(!pinned);
  };
  return (
    <>
      <BarMenu label="History" trigger={<><span className="font-semibold text-sky-700 dark:text-sky-400">Corvanta</span><Text ns="navbar" k="History" /></>}>
        {slots.audioPlayerMenu}
        <Sub label="View">
          <Item label={pinned ? "UnPin Window" : "Pin Window"} onSelect={togglePin} />
          <Item label="Minimize Window" onSelect={minimizeWindow} />
          <ThemeSub />
          <FontSizeItems />
        </Sub>
        <Sub label="Settings">
          <Sub label="Capture History"><CaptureHistoryItems /></Sub>
          <PasteDelaySub />
          <Item label="Refresh UI" hint="ALT+R" onSelect={() => location.reload()} />
        </Sub>
        <Separator />
        <Item label="Lock" hint="CTRL+L" onSelect={lockScreen} />
        <Item label="Open Corvanta" hint="CTRL+O" onSelect={showMainWindow} />
        <Item label="Join Windows" hint="CTRL+N" onSelect={() => void toggleSplitView()} />
        <Item label="Close History" hint="CTRL+W" onSelect={hideWindow} />
      </BarMenu>
      <div className="flex-1 self-stretch" data-drag-region />
      {slots.playerButton}
      <BarButton label={pinned ? "UnPin Window" : "Pin Window"} onClick={togglePin}><PinIcon pinned={pinned} /></BarButton>
      <BarButton label="Close History Window" onClick={hideWindow}><CloseIcon /></BarButton>
    </>
  );
}
