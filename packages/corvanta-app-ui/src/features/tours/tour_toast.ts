// The one toast of the tours (offers and tour ends): markup texts from the
// "tours" namespace and buttons; a newer one replaces the shown one.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import type { TextKey } from "../../i18n/Text";

export interface TourToastButton {
  label: TextKey<"tours">;
  run?: () => void;
}

export interface TourToast {
  // Which offer or end this is, so that it can be closed by kind.
  kind: string;
  title: TextKey<"tours">;
  lines: TextKey<"tours">[];
  buttons: TourToastButton[];
  // Milliseconds; null stays until closed.
  duration: number | null;
  onClose?: () => void;
}

const store = createStore<{ toast: TourToast | null }>()(() => ({ toast: null }));

export function useTourToast(): TourToast | null {
  return useStore(store, (state) => state.toast);
}

export function showTourToast(toast: TourToast) {
  const shown = store.getState().toast;
  store.setState({ toast });
  shown?.onClose?.();
}

export function closeTourToast(kind?: string) {
  const shown = store.getState().toast;
  if (!shown || (kind !== undefined && shown.kind !== kind)) return;
  store.setState({ toast: null });
  shown.onClose?.();
}

export function tourToastKind(): string | null {
  return store.getState().toast?.kind ?? null;
}
