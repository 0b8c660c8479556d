// The six signals the main and history pages keep in step.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";

export interface SignalValues {
  // History entry shown in the large view.
  showLargeViewHistoryId: string | null;
  // A clip editor for a new item is open.
  hasDashboardItemCreate: string | boolean | null;
  // History entries being turned into clips.
  createClipHistoryItemIds: string[];
  // History entry being turned into a menu entry.
  createMenuItemFromHistoryId: string | null;
  isCreatingMenuItem: boolean;
  // The lock screen is up.
  isAppLocked: boolean;
}

export type SignalName = keyof SignalValues;

export const SIGNAL_NAMES: readonly SignalName[] = [
  "showLargeViewHistoryId", "hasDashboardItemCreate", "createClipHistoryItemIds",
  "createMenuItemFromHistoryId", "isCreatingMenuItem", "isAppLocked",
];

export function initialSignals(): SignalValues {
  return {
    showLargeViewHistoryId: null,
    hasDashboardItemCreate: null,
    createClipHistoryItemIds: [],
    createMenuItemFromHistoryId: null,
    isCreatingMenuItem: false,
    isAppLocked: false,
  };
}

export const signalStore = createStore<SignalValues>()(() => initialSignals());

export function useSignal<K extends SignalName>(name: K): SignalValues[K] {
  return useStore(signalStore, (state) => state[name]);
}

export function setSignal<K extends SignalName>(name: K, value: SignalValues[K]) {
  signalStore.setState({ [name]: value } as Pick<SignalValues, K>);
}
