// The main window's bar: menus, the centre controls and the window buttons.
// Only empty bar space starts a window drag.
import { Columns2, PanelTopClose, PanelTopOpen } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { useSettings } from "../../state/settings";
import { useUpdater } from "../../state/updater_store";
import { useCollections } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";
import { uiStore, useUi } from "../../state/ui_store";
import { AppMenu } from "./AppMenu";
import { CollectionsMenu } from "./CollectionsMenu";
import { HelpMenu } from "./HelpMenu";
import { HelpTours } from "../tours";
import { BarButton, CloseIcon, MaximizeIcon, MinimizeIcon, PinIcon } from "./WindowButtons";
import type { TitleBarSlots } from "../../components/bar_slots";
import { useLoadedModule } from "../../hooks/use_loaded_module";
import { ViewMenu } from "./ViewMenu";
import { hideMainWindow, minimizeWindow, setAlwaysOnTop, setMainWindowOnTop, toggleMaximize, toggleSplitView } from "./window_actions";

// The dialogs (and the dialog primitives) load when the user opens one.
const loadAboutDialog = () => import("./AboutDialog");
const loadContactDialog = () => import("./ContactDialog");

function SplitToggle() {
  const split = useUi((state) => state.isSplitPanelView);
  const { t } = useTranslation("navbar");
  const label = t(split ? "Join Windows" : "Open History Window", { defaultValue: split ? "Join Windows" : "Open History Window" });
  return (
    <button type="button" id="navbar-toggle-history-split" aria-label={label} title={label} data-bar-control onClick={() => void toggleSplitView()}
      className={`flex h-8 w-8 items-center justify-center rounded hover:bg-slate-300/60 dark:hover:bg-slate-700 ${split ? "text-sky-600" : ""}`}>
      <Columns2 size={15} />
    </button>
  );
}

const countPinned = (items: ClipItem[]) => items.reduce((count, item) => count + (item.isClip && item.isPinned ? 1 : 0), 0);

// While the pinned board is hidden, a badge counts the pinned clips.
function PinnedBoardToggle() {
  const shown = useUi((state) => state.isShowPinned);
  const pinned = useCollections((state) => countPinned(state.clipItems));
  return (
    <BarButton id="navbar-pinned_tour" label={shown ? "Hide Pinned" : "Show Pinned"} onClick={() => uiStore.getState().set({ isShowPinned: !shown })}>
      {shown ? <PanelTopClose size={15} /> : <PanelTopOpen size={15} />}
      {!shown && pinned > 0 && (
        <span data-testid="pinned-clips-count" className="absolute -top-0.5 -right-1 min-w-4 rounded-full bg-sky-600 px-1 text-center text-[10px] leading-4 text-white">
          {pinned}
        </span>
      )}
    </BarButton>
  );
}

export function MainTitleBar({ slots = {} }: { slots?: TitleBarSlots }) {
  const historyOnly = useSettings((state) => state.isHistoryPanelVisibleOnly);
  const clipsOnly = useSettings((state) => state.isSavedClipsPanelVisibleOnly);
  const hideCollections = useSettings((state) => state.isHideCollectionsOnNavBar);
  const onTop = useSettings((state) => state.isMainWindowOnTop);
  const updateOffered = useUpdater((state) => state.isAvailable);
  const [dialog, setDialog] = useState<"about" | "contact" | null>(null);
  const about = useLoadedModule(loadAboutDialog, dialog === "about");
  const contact = useLoadedModule(loadContactDialog, dialog === "contact");
  const singlePanel = historyOnly || clipsOnly;
  // The window follows its setting whenever it turns on.
  useEffect(() => { if (onTop) void setAlwaysOnTop(true); }, [onTop]);
  return (
    <>
      <nav id="navbar-panel_tour" className="flex min-w-0 items-center gap-0.5" data-bar-reveal>
        <AppMenu onAbout={() => setDialog("about")} />
        <ViewMenu audioPlayerMenu={slots.audioPlayerMenu} />
        {!hideCollections && !historyOnly && <CollectionsMenu />}
      </nav>
      <div className="flex flex-1 items-center justify-center gap-1" data-drag-region data-bar-reveal>
        {!singlePanel && <SplitToggle />}
        {!historyOnly && <span id="navbar-search_tour">{slots.searchField}</span>}
        {!historyOnly && <PinnedBoardToggle />}
      </div>
      <div className="flex items-center gap-0.5" data-bar-reveal>
        {updateOffered && slots.updateMenu ? slots.updateMenu : (
          <>
            {slots.playerButton}
            <HelpMenu tours={slots.helpTours ?? <HelpTours />} updateEntry={slots.helpUpdateEntry} onContact={() => setDialog("contact")} />
          </>
        )}
      </div>
      <div className="flex items-center">
        <BarButton label="Minimize Window" onClick={minimizeWindow}><MinimizeIcon /></BarButton>
        {!historyOnly && (onTop
          ? <BarButton label="UnPin Window" onClick={() => void setMainWindowOnTop(false)}><PinIcon pinned /></BarButton>
          : <BarButton label="Maximize Window" onClick={() => void toggleMaximize()}><MaximizeIcon /></BarButton>)}
        <BarButton id="navbar-close-window_tour" label="Close Window" onClick={hideMainWindow}><CloseIcon /></BarButton>
      </div>
      {dialog === "about" && about && <about.AboutDialog open onClose={() => setDialog(null)} />}
      {dialog === "contact" && contact && <contact.ContactDialog open onClose={() => setDialog(null)} />}
    </>
  );
}
