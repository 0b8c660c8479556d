// The tour of what is new: steps on several routes, each prepared (route,
// settled element, centred) before it shows, then the fixes dialog.
import { currentPath, navigateTo } from "../../state/navigation";
import { settings } from "../../state/settings";
import { uiStore } from "../../state/ui_store";
import { endWhatsNewTour } from "./bookkeeping";
import { showWhatsNewEnd } from "./end_toasts";
import { createEngine, toDriveStep } from "./engine";
import { readLists, writeLists } from "./lists";
import { centreInView, keepCentred, waitForSettled } from "./placement";
import { WHATS_NEW_TOUR } from "./tour_list";
import { tourCompleted } from "../../state/page_subscriptions";
import { clearTour, setSkipActive, tourStore } from "./tour_store";
import { TOUR_TEXTS } from "./tour_texts";
import { InputGate, keepWhatsNewSteps, stepCounter, stepPath, WHATS_NEW_HOME } from "./whats_new_steps";

const STYLE_SHEET = "/assets/styles/boarding.css";
const ELEMENT_WAIT_MS = 3000;

function loadStyleSheet() {
  if (document.querySelector(`link[href="${STYLE_SHEET}"]`)) return;
  const link = document.createElement("link");
  link.rel = "stylesheet";
  link.href = STYLE_SHEET;
  document.head.append(link);
}

async function keptSteps(signal: AbortSignal) {
  navigateTo(WHATS_NEW_HOME);
  loadStyleSheet();
  const { isSavedClipsPanelVisibleOnly } = settings();
  if (!uiStore.getState().isSplitPanelView && !isSavedClipsPanelVisibleOnly) await waitForSettled("#history-find_tour", ELEMENT_WAIT_MS, signal);
  return keepWhatsNewSteps(TOUR_TEXTS[WHATS_NEW_TOUR], (selector) => document.querySelector(selector) !== null);
}

function gateInput(gate: InputGate, signal: AbortSignal) {
  const onKey = (event: KeyboardEvent) => {
    if (!gate.swallowsKey(event as KeyboardEvent & { type: "keydown" | "keyup" })) return;
    event.preventDefault();
    event.stopImmediatePropagation();
  };
  const onClick = (event: MouseEvent) => {
    const button = (event.target as Element | null)?.closest?.(".driver-popover-next-btn, .driver-popover-prev-btn");
    if (!button || !gate.swallowsClick(event.timeStamp)) return;
    event.preventDefault();
    event.stopImmediatePropagation();
  };
  for (const type of ["keydown", "keyup"] as const) window.addEventListener(type, onKey, { capture: true, signal });
  window.addEventListener("click", onClick, { capture: true, signal });
}

async function finish(done: boolean) {
  clearTour();
  navigateTo(WHATS_NEW_HOME);
  const before = readLists();
  await writeLists(endWhatsNewTour(before, done));
  if (done) tourCompleted.emit(WHATS_NEW_TOUR);
  showWhatsNewEnd(done);
}

export function runWhatsNewTour(): () => void {
  const aborted = new AbortController();
  const gate = new InputGate();
  let kept: ReturnType<typeof keepWhatsNewSteps> = [];
  let ended = false;
  let stepSignal = new AbortController();
  const stop = () => {
    if (ended) return false;
    ended = true;
    aborted.abort();
    stepSignal.abort();
    setSkipActive(null);
    if (engine.isActive()) engine.destroy();
    return true;
  };
  const end = (done: boolean) => { if (stop()) void finish(done); };
  const engine = createEngine({
    showProgress: true,
    onNextClick: () => void (engine.isLastStep() ? showFixes() : show((engine.getActiveIndex() ?? 0) + 1)),
    onPrevClick: () => void show(Math.max(0, (engine.getActiveIndex() ?? 0) - 1)),
    onPopoverRender: (popover) => { popover.closeButton.textContent = "Skip Tour"; },
    // Escape, the close button or a press on the overlay before the dialog.
    onDestroyStarted: () => end(false),
  });
  const show = async (index: number) => {
    gate.preparing();
    stepSignal.abort();
    stepSignal = new AbortController();
    engine.getState("popover")?.nextButton?.classList.add("tour-loading");
    const step = kept[index];
    if (!currentPath().startsWith(stepPath(step))) navigateTo(stepPath(step));
    const element = await waitForSettled(step.element, ELEMENT_WAIT_MS, stepSignal.signal);
    if (stepSignal.signal.aborted || ended) return;
    if (element) centreInView(element);
    tourStore.setState({ fixes: null });
    if (engine.isActive()) engine.moveTo(index);
    else engine.drive(index);
    if (element) keepCentred(element, () => engine.refresh(), stepSignal.signal);
    gate.ready(performance.now());
  };
  const showFixes = () => {
    stepSignal.abort();
    engine.destroy();
    const counter = stepCounter(kept.length, kept.length);
    tourStore.setState({ fixes: { counter, previous: () => void show(kept.length - 1), done: () => end(true) } });
  };
  gateInput(gate, aborted.signal);
  setSkipActive(() => end(false));
  void keptSteps(aborted.signal).then((steps) => {
    if (aborted.signal.aborted) return;
    kept = steps;
    if (kept.length === 0) return end(false);
    engine.setSteps(kept.map((step, index) => {
      const drive = toDriveStep(step);
      return { ...drive, popover: { ...drive.popover, progressText: stepCounter(index, kept.length) } };
    }));
    void show(0);
  });
  return () => void stop();
}
