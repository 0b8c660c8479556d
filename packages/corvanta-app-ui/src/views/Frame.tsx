import { useEffect } from "react";
import { Outlet, useLocation } from "react-router";
import { markFirstFrame } from "../state/first_frame";
import { startDragging } from "../bridge";
import { useSettings } from "../state/settings";
import { useUi } from "../state/ui_store";
import { LockGate } from "../features/settings/security/LockGate";
import { frameAudio, navBarRevealClosing } from "../state/page_subscriptions";
import { useSlot } from "../state/subscription";
import { Toasts } from "../components/Toasts";

export function frameClasses(options: {
  isSimplifiedLayout: boolean; isSwapPanels: boolean; isHistoryPanelVisibleOnly: boolean;
  isSavedClipsPanelVisibleOnly: boolean; roundedBottom: boolean;
}): string {
  const classes = ["flex h-full flex-col bg-slate-100 text-slate-800 dark:text-slate-100 mt-(--title-bar)"];
  if (options.isSimplifiedLayout) classes.push("simplified-layout dark:bg-slate-950");
  else classes.push("dark:bg-slate-900");
  if (options.isSwapPanels) classes.push("swaped-panels");
  if (options.isHistoryPanelVisibleOnly) classes.push("history-panel-visible-only");
  else if (options.isSavedClipsPanelVisibleOnly) classes.push("clips-panel-visible-only");
  if (options.roundedBottom) classes.push("rounded-b-lg");
  return classes.join(" ");
}

// The frame every main view stands in: the draggable region with the routed
// view, then the toast area.
export function Frame() {
  const { pathname } = useLocation();
  const isSimplifiedLayout = useSettings((state) => state.isSimplifiedLayout);
  const isHistoryPanelVisibleOnly = useSettings((state) => state.isHistoryPanelVisibleOnly);
  const isSavedClipsPanelVisibleOnly = useSettings((state) => state.isSavedClipsPanelVisibleOnly);
  const isShowNavBarItemsOnHoverOnly = useSettings((state) => state.isShowNavBarItemsOnHoverOnly);
  const isSwapPanels = useUi((state) => state.isSwapPanels);
  const isSplitPanelView = useUi((state) => state.isSplitPanelView);
  const audio = useSlot(frameAudio);
  const historyOnly = pathname.startsWith("/history") && (isSplitPanelView || isHistoryPanelVisibleOnly);
  const tight = isSimplifiedLayout || historyOnly;
  useEffect(markFirstFrame, []);
  return (
    <div data-testid="frame" className={frameClasses({
      isSimplifiedLayout, isSwapPanels, isHistoryPanelVisibleOnly, isSavedClipsPanelVisibleOnly, roundedBottom: !tight,
    })}>
      <div data-testid="frame-region" className={`h-[calc(100vh-var(--title-bar)-10px)] ${tight ? "" : "px-3 pt-2.5"}`}
        onMouseDown={(event) => event.target === event.currentTarget && event.button === 0 && void startDragging().catch(() => {})}
        onClick={() => isShowNavBarItemsOnHoverOnly && navBarRevealClosing.emit()}>
        <Outlet />
      </div>
      {audio?.()}
      {!window.isQuickPasteWindow && <LockGate />}
      <Toasts />
    </div>
  );
}

export default Frame;
