// The page-wide current tour: setting it starts the runner. A highlight is
// the same tour limited to the one step whose element it names.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import type { TourName } from "./tour_list";

export interface CurrentTour {
  name: TourName;
  highlight?: string;
}

// The fixes dialog at the end of the tour of what is new.
export interface FixesDialog {
  counter: string;
  previous: () => void;
  done: () => void;
}

interface TourState {
  current: CurrentTour | null;
  fixes: FixesDialog | null;
}

export const tourStore = createStore<TourState>()(() => ({ current: null, fixes: null }));

export function useTourState<T>(selector: (state: TourState) => T): T {
  return useStore(tourStore, selector);
}

export function startTour(name: TourName, highlight?: string) {
  tourStore.setState({ current: { name, highlight }, fixes: null });
}

export function clearTour() {
  tourStore.setState({ current: null, fixes: null });
}

// The running tour's own ending (as skipped), for the "Skip Tour" button.
let skipActive: (() => void) | null = null;

export function setSkipActive(skip: (() => void) | null) {
  skipActive = skip;
}

export function skipActiveTour() {
  if (skipActive) skipActive();
  else clearTour();
}

