// Short-lived state of one page: held keys, open layers, toasts and texts
// handed from the selected-text toolbar to the editors.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";

export interface Toast {
  id: number;
  title: string;
  description?: string;
  // Milliseconds; a toast without its own stays 12 seconds.
  duration?: number;
  // A failure or a warning the user should not miss.
  variant?: "destructive";
  // One button beside the text ("Try again"); the toast closes when it runs.
  action?: { label: string; run: () => void };
}

export interface PageState {
  isAltHeld: boolean;
  isCtrlHeld: boolean;
  isFirstRunDialogOpen: boolean;
  // Text chosen with "Add to clip or menu", waiting for its editor.
  pendingClipText: string | null;
  pendingMenuText: string | null;
  // The quick-paste list is driven by the keyboard (no scrolling on capture).
  isKeyboardSelectionActive: boolean;
  toasts: Toast[];
}

export const pageStore = createStore<PageState>()(() => ({
  isAltHeld: false,
  isCtrlHeld: false,
  isFirstRunDialogOpen: false,
  pendingClipText: null,
  pendingMenuText: null,
  isKeyboardSelectionActive: false,
  toasts: [],
}));

export function usePage<T>(selector: (state: PageState) => T): T {
  return useStore(pageStore, selector);
}

export const DEFAULT_TOAST_MS = 12_000;
let toastIds = 0;

export function showToast(toast: Omit<Toast, "id">): number {
  const id = ++toastIds;
  pageStore.setState((state) => ({ toasts: [...state.toasts, { ...toast, id }] }));
  return id;
}

export function dismissToast(id: number) {
  pageStore.setState((state) => ({ toasts: state.toasts.filter((toast) => toast.id !== id) }));
}
