import { lazy, Suspense } from "react";
import { MainContainer } from "../../components/MainContainer";

// Its own chunk, fetched as soon as the view renders, so the page's first
// frame does not wait for it.
const HistoryPanel = lazy(() => import("../../features/history/HistoryPanel").then((module) => ({ default: module.HistoryPanel })));
const ClipsDashboard = lazy(() => import("../../features/clips/ClipsDashboard").then((module) => ({ default: module.ClipsDashboard })));

// The history panel and the clips dashboard side by side.
export default function HistoryAndClipsView() {
  return (
    <MainContainer>
      <div className="flex h-full gap-3" data-testid="history-and-clips">
        <section className="selectable flex w-80 shrink-0 flex-col overflow-hidden rounded-lg bg-white pt-2 dark:bg-slate-800">
          <Suspense fallback={null}><HistoryPanel /></Suspense>
        </section>
        <section className="flex min-w-0 flex-1 flex-col overflow-hidden rounded-lg bg-white p-2 dark:bg-slate-800" aria-label="Clips">
          <Suspense fallback={null}><ClipsDashboard /></Suspense>
        </section>
      </div>
    </MainContainer>
  );
}
