// Runs one section tour, or a single-step highlight of it, and keeps the
// lists when it ends.
import { currentPath, navigateTo } from "../../state/navigation";
import { call } from "../../bridge";
import { uiStore } from "../../state/ui_store";
import { endSectionTour } from "./bookkeeping";
import { showSectionTourEnd } from "./end_toasts";
import { createEngine, HIGHLIGHT_DONE_TEXT, toDriveStep } from "./engine";
import { readLists, writeLists } from "./lists";
import { waitForSettled } from "./placement";
import { TOURS } from "./tour_list";
import { tourCompleted } from "../../state/page_subscriptions";
import { clearTour, setSkipActive, type CurrentTour } from "./tour_store";
import { TOUR_TEXTS } from "./tour_texts";

const ARRIVAL_MS = 3000;

export function stepsOf(current: CurrentTour) {
  const all = TOUR_TEXTS[current.name];
  return current.highlight === undefined ? all : all.filter((step) => step.element === current.highlight);
}

async function arrive(current: CurrentTour, signal: AbortSignal) {
  if (current.name === "HISTORY_PANEL_TOUR" && uiStore.getState().isSplitPanelView) {
    await call("join_windows").catch((error: unknown) => console.error("join the windows error", error));
    uiStore.getState().set({ isSplitPanelView: false });
  }
  const route = TOURS[current.name].route;
  if (route === null) return;
  if (!currentPath().startsWith(route)) navigateTo(route);
  const first = stepsOf(current)[0];
  if (first) await waitForSettled(first.element, ARRIVAL_MS, signal);
}

async function finish(current: CurrentTour, finished: boolean) {
  clearTour();
  if (current.highlight !== undefined) return;
  const end = endSectionTour(readLists(), current.name, finished);
  await writeLists(end.lists);
  if (end.outcome === "completed") tourCompleted.emit(current.name);
  showSectionTourEnd(end);
}

// Starts the tour; the returned function stops it without any bookkeeping
// (another tour replaced it or the page went away).
export function runSectionTour(current: CurrentTour): () => void {
  const aborted = new AbortController();
  let ended = false;
  const single = current.highlight !== undefined;
  const steps = stepsOf(current).map(toDriveStep);
  const stop = () => {
    if (ended) return false;
    ended = true;
    aborted.abort();
    setSkipActive(null);
    if (engine.isActive()) engine.destroy();
    return true;
  };
  const end = (finished: boolean) => { if (stop()) void finish(current, finished); };
  const engine = createEngine({
    steps,
    ...(single && { doneBtnText: HIGHLIGHT_DONE_TEXT, showButtons: ["next", "close"] }),
    onNextClick: () => engine.isLastStep() ? end(true) : engine.moveNext(),
    // Escape, the close button or a press on the overlay.
    onDestroyStarted: () => end(false),
  });
  setSkipActive(() => end(false));
  void arrive(current, aborted.signal).then(() => {
    if (aborted.signal.aborted) return;
    if (steps.length > 0) engine.drive();
    else end(false);
  });
  return () => void stop();
}
