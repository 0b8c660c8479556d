// The window's own title bar (the windows have no decorations): the frame
// around the main or history bar, with the window drag on empty space, the
// hover reveal, the hidden-bar overlay and the keyboard shortcuts.
import { lazy, Suspense, useEffect, useRef, useState } from "react";
import { startDragging } from "../../bridge";
import { useSettings } from "../../state/settings";
import { useTourState } from "../tours";
import { useBarSlots } from "../../components/bar_slots";
import { useBarKeys } from "./use_bar_keys";
import { useHiddenBar } from "./use_hidden_bar";
import { BarServicesProvider } from "./bar_services_impl";

// The menus load beside the first view; the bar shows the product name meanwhile.
const MainTitleBar = lazy(() => import("./MainTitleBar").then((module) => ({ default: module.MainTitleBar })));
const HistoryTitleBar = lazy(() => import("./HistoryTitleBar").then((module) => ({ default: module.HistoryTitleBar })));

// Presses on the bar itself or on a drag region move the window; presses on
// menus and buttons are theirs.
function dragOnEmptySpace(event: React.MouseEvent) {
  if (event.button !== 0) return;
  const target = event.target as HTMLElement;
  if (target === event.currentTarget || target.hasAttribute("data-drag-region")) void startDragging().catch(() => {});
}

export function TitleBar({ isHistoryWindow }: { isHistoryWindow: boolean }) {
  const slots = useBarSlots(isHistoryWindow ? "history" : "main");
  const bar = useRef<HTMLElement>(null);
  // A running tour points at the bar's controls: the bar stays shown and its controls visible.
  const isTourRunning = useTourState((state) => state.current !== null);
  const isHidden = useSettings((state) => state.isTitleBarHidden) && !isTourRunning;
  const hoverOnly = useSettings((state) => state.isShowNavBarItemsOnHoverOnly) && !isHistoryWindow && !isTourRunning;
  const [revealed, setRevealed] = useState(false);
  const shown = useHiddenBar(isHidden, bar);
  useBarKeys(isHistoryWindow ? "history" : "main", slots);
  // A press anywhere below the bar hides the revealed controls again.
  useEffect(() => {
    if (!hoverOnly) return;
    const press = (event: PointerEvent) => { if (!bar.current?.contains(event.target as Node)) setRevealed(false); };
    window.addEventListener("pointerdown", press);
    return () => window.removeEventListener("pointerdown", press);
  }, [hoverOnly]);
  return (
    <header ref={bar} data-testid="title-bar" data-title-bar data-shown={shown || undefined}
      data-reveal={hoverOnly && !revealed ? "hidden" : undefined} onMouseDown={dragOnEmptySpace}
      onMouseEnter={() => setRevealed(true)} onMouseLeave={() => setRevealed(false)} onClick={() => setRevealed(true)}
      className="fixed inset-x-0 top-0 z-20 flex h-[41px] items-center gap-1 bg-slate-200 px-2 text-sm text-slate-700 dark:bg-slate-800 dark:text-slate-200">
      <BarServicesProvider withCollections={!isHistoryWindow}>
        <Suspense fallback={<span className="px-2 font-semibold text-sky-700 dark:text-sky-400">Corvanta</span>}>
          {isHistoryWindow ? <HistoryTitleBar slots={slots} /> : <MainTitleBar slots={slots} />}
        </Suspense>
      </BarServicesProvider>
    </header>
  );
}
