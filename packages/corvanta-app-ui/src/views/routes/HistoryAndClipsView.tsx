import { lazy, Suspense } from "react";
import { Text } from "../../i18n/Text";
import { MainContainer } from "../../components/MainContainer";

// Its own chunk, fetched as soon as the view renders, so the page's first
// frame does not wait for it.
const HistoryPanel = lazy(() => import("../../features/history/HistoryPanel").then((module) => ({ default: module.HistoryPanel })));

// The history panel and the clips dashboard side by side; the dashboard
// comes with its screen.
export default function HistoryAndClipsView() {
  return (
    <MainContainer>
      <div className="flex h-full gap-3" data-testid="history-and-clips">
        <section className="selectable flex w-80 shrink-0 flex-col overflow-hidden rounded-lg bg-white pt-2 dark:bg-slate-800">
          <Suspense fallback={null}><HistoryPanel /></Suspense>
        </section>
        <section className="flex-1 overflow-auto rounded-lg bg-white p-3 dark:bg-slate-800">
          <h2 className="text-sm font-semibold text-slate-700 dark:text-slate-200"><Text ns="navbar" k="Clips" /></h2>
        </section>
      </div>
    </MainContainer>
  );
}
