// The quick-paste page's own state; the lists live in the history store.
// The keyboard-navigation flag is mirrored to the page store, where the
// capture refresh reads it.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import { pageStore } from "../../state/page_state";
import { quickScroll } from "./scroll_source";
import { INITIAL_QUICK_STATE, type PendingEnter, type QuickState } from "./rules";

export interface QuickPageState extends QuickState {
  pending: PendingEnter | null;
  // Once opened, the "{count} Pinned" button is gone for the page's life.
  wasPinnedOpened: boolean;
}

export const quickStore = createStore<QuickPageState>()(() => ({ ...INITIAL_QUICK_STATE, pending: null, wasPinnedOpened: false }));

export const quickState = () => quickStore.getState();

export function setQuickState(change: Partial<QuickPageState>) {
  const next = { ...change };
  if (next.isPinnedOpen) next.wasPinnedOpened = true;
  quickStore.setState(next);
}

export function useQuick<T>(selector: (state: QuickPageState) => T): T {
  return useStore(quickStore, selector);
}

quickStore.subscribe((state, previous) => {
  if (state.isKeyboardNavigation !== previous.isKeyboardNavigation) {
    pageStore.setState({ isKeyboardSelectionActive: state.isKeyboardNavigation });
  }
});

export function resetQuickState() {
  quickScroll.reset();
  quickStore.setState({ ...INITIAL_QUICK_STATE, pending: null, wasPinnedOpened: false });
}
