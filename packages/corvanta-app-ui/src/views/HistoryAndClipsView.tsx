import { lazy, Suspense } from "react";
import { pageKind } from "../bridge/page_kind";
import { MainContainer } from "../components/MainContainer";
import { useReturnRoute } from "../state/return_route";
import { useSettings } from "../state/settings";
import { historyDefaultPercent, useUi } from "../state/ui_store";
import { useTranslation } from "react-i18next";

// Its own chunk, fetched as soon as the view renders, so the page's first
// frame does not wait for it.
const HistoryPanel = lazy(() => import("../features/history/HistoryPanel").then((module) => ({ default: module.HistoryPanel })));
// The divider code too: the history panel waits for its own chunk anyway.
const ResizablePanels = lazy(() => import("../components/ResizablePanels").then((module) => ({ default: module.ResizablePanels })));
const ClipsDashboard = lazy(() => import("../features/clips/ClipsDashboard").then((module) => ({ default: module.ClipsDashboard })));

const history = <section className="selectable flex h-full flex-col overflow-hidden rounded-lg bg-white pt-2 dark:bg-slate-800"><Suspense fallback={null}><HistoryPanel /></Suspense></section>;
function ClipsSection() {
  const { t } = useTranslation("history");
  return <section className="flex h-full min-w-0 flex-col overflow-hidden rounded-lg bg-white p-2 dark:bg-slate-800" aria-label={t("Clips")}><Suspense fallback={null}><ClipsDashboard /></Suspense></section>;
}
const clips = <ClipsSection />;

// The history panel and the clips dashboard side by side (swapped, or one of
// them alone, as the layout settings say); the divider between them moves.
export default function HistoryAndClipsView() {
  useReturnRoute();
  const panelSize = useUi((state) => state.panelSize);
  const isSwapPanels = useUi((state) => state.isSwapPanels);
  const isSplit = useUi((state) => state.isSplitPanelView);
  // In split view the history window shows the history and the main window the clips.
  const historyOnlySetting = useSettings((state) => state.isHistoryPanelVisibleOnly);
  const clipsOnlySetting = useSettings((state) => state.isSavedClipsPanelVisibleOnly);
  const historyOnly = historyOnlySetting || pageKind() === "history";
  const clipsOnly = !historyOnly && (clipsOnlySetting || isSplit);
  const single = historyOnly ? history : clipsOnly ? clips : null;
  return (
    <MainContainer>
      {single ? <div className="h-full" data-testid="history-and-clips">{single}</div> : (
        <Suspense fallback={null}><ResizablePanels name="HistoryAndClips" direction="horizontal" reversed={isSwapPanels} className="h-full" dividerClassName="panel-resize_tour" testId="history-and-clips" panels={[
          { id: "history", defaultSize: historyDefaultPercent(panelSize, window.innerWidth), minSize: 20, maxSize: 60, content: history },
          { id: "clips", minSize: 30, content: clips },
        ]} /></Suspense>
      )}
    </MainContainer>
  );
}
