// The main bar's "View" menu: screens, windows, layout options, theme, font
// size and language. Its entries follow the single-panel and split modes.
import { useEffect, useState } from "react";
import { call } from "../../bridge";
import { Text } from "../../i18n/Text";
import {
  plainSetters, setIsHistoryPanelVisibleOnly, setOption, setIsSavedClipsPanelVisibleOnly, setShowBothPanels, useSettings,
} from "../../state/settings";
import { uiStore, useUi } from "../../state/ui_store";
import { BarMenu, CheckItem, Item, Separator, Sub } from "../../components/MenuKit";
import { FontSizeItems, LanguageSub, ThemeSub } from "./shared_menus";
import { go, openQuickPasteWindow, setMainWindowOnTop, toggleSplitView } from "./window_actions";

function useAutostart(): [boolean, () => void] {
  const [enabled, setEnabled] = useState(false);
  useEffect(() => {
    call("is_autostart_enabled").then(setEnabled, (error: unknown) => console.error("Failed to read autostart:", error));
  }, []);
  const toggle = () => {
    call("autostart", { enabled: !enabled }).then(() => setEnabled(!enabled), (error: unknown) => console.error("Failed to set autostart:", error));
  };
  return [enabled, toggle];
}

async function onlyPanel(which: "history" | "clips") {
  await (which === "history" ? setIsHistoryPanelVisibleOnly(true) : setIsSavedClipsPanelVisibleOnly(true));
  go("/history");
}

function OptionsSub({ singlePanel }: { singlePanel: boolean }) {
  const s = useSettings((state) => state);
  const isSwapPanels = useUi((state) => state.isSwapPanels);
  const [autostart, toggleAutostart] = useAutostart();
  const both = !s.isHistoryPanelVisibleOnly && !s.isSavedClipsPanelVisibleOnly;
  return (
    <Sub label="Options">
      <CheckItem label="Swap Panels Layout" checked={isSwapPanels} disabled={singlePanel} onSelect={() => uiStore.getState().set({ isSwapPanels: !isSwapPanels })} />
      <CheckItem label="Show Simplified Layout" checked={s.isSimplifiedLayout} onSelect={() => void plainSetters.setIsSimplifiedLayout(!s.isSimplifiedLayout)} />
      <CheckItem label="Show Navbar Items Hover" checked={s.isShowNavBarItemsOnHoverOnly} onSelect={() => void plainSetters.setIsShowNavBarItemsOnHoverOnly(!s.isShowNavBarItemsOnHoverOnly)} />
      <CheckItem label="Hide Collections Navbar" checked={s.isHideCollectionsOnNavBar} onSelect={() => void plainSetters.setIsHideCollectionsOnNavBar(!s.isHideCollectionsOnNavBar)} />
      <CheckItem label="Show Collections Name" checked={s.isShowCollectionNameOnNavBar} onSelect={() => void plainSetters.setIsShowCollectionNameOnNavBar(!s.isShowCollectionNameOnNavBar)} />
      <CheckItem label="Show Disabled Collections" checked={s.isShowDisabledCollectionsOnNavBarMenu}
        onSelect={() => void plainSetters.setIsShowDisabledCollectionsOnNavBarMenu(!s.isShowDisabledCollectionsOnNavBarMenu)} />
      <CheckItem label="Show Always on Top" checked={s.isMainWindowOnTop} onSelect={() => void setMainWindowOnTop(!s.isMainWindowOnTop)} />
      <CheckItem label="Hide Title Bar" checked={s.isTitleBarHidden} onSelect={() => void setOption("isTitleBarHidden", !s.isTitleBarHidden)} />
      <Separator />
      <CheckItem label="Show History Panel Only" checked={s.isHistoryPanelVisibleOnly} onSelect={() => void onlyPanel("history")} />
      <CheckItem label="Show Clips Panel Only" checked={s.isSavedClipsPanelVisibleOnly} onSelect={() => void onlyPanel("clips")} />
      <CheckItem label="Show Both Panels" checked={both} onSelect={() => void setShowBothPanels()} />
      <Separator />
      <CheckItem label="Enable Auto Start" checked={autostart} onSelect={toggleAutostart} />
    </Sub>
  );
}

export function ViewMenu({ audioPlayerMenu }: { audioPlayerMenu?: React.ReactNode }) {
  const historyOnly = useSettings((state) => state.isHistoryPanelVisibleOnly);
  const clipsOnly = useSettings((state) => state.isSavedClipsPanelVisibleOnly);
  const split = useUi((state) => state.isSplitPanelView);
  const singlePanel = historyOnly || clipsOnly;
  return (
    <BarMenu id="navbar-view_tour" label="View" trigger={<Text ns="navbar" k="View" />}>
      {!singlePanel && <Item label={split ? "Clip Boards" : "Clipboard History"} hint="CTRL+B" onSelect={() => go("/history")} />}
      {clipsOnly && <Item label="Show History Panel Only" onSelect={() => void onlyPanel("history")} />}
      {historyOnly && <Item label="Show Clips Panel Only" onSelect={() => void onlyPanel("clips")} />}
      <Item label="Paste Menu" hint="CTRL+M" onSelect={() => go("/menu")} />
      {!singlePanel && <Item label={split ? "Join Windows" : "Open History Window"} hint="CTRL+N" onSelect={() => void toggleSplitView()} />}
      <Item label="Quick Paste Window" hint="CTRL+P" onSelect={openQuickPasteWindow} />
      {audioPlayerMenu}
      <Separator />
      <OptionsSub singlePanel={singlePanel} />
      <ThemeSub />
      <Separator />
      <FontSizeItems />
      <Separator />
      <LanguageSub />
    </BarMenu>
  );
}
