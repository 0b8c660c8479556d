// The main and history pages keep six signals in step through
// "signal-store-sync"; the quick-paste page takes no part.
import { call, emit, isWindowMinimized, isWindowVisible } from "../bridge";
import { emitToPages, listenToPages, type PageMessage } from "./page_messages";
import type { PageKind } from "../bridge/page_kind";
import { SIGNAL_NAMES, signalStore, type SignalName, type SignalValues } from "./signal_store";

export const SIGNAL_SYNC_EVENT = "signal-store-sync";

export interface SignalMessage {
  signal: SignalName;
  value: unknown;
}

declare module "../bridge/events" {
  interface PageEventMap {
    "signal-store-sync": PageMessage<SignalMessage>;
  }
}

function sameSignal(name: SignalName, a: unknown, b: unknown): boolean {
  if (name === "createClipHistoryItemIds" && Array.isArray(a) && Array.isArray(b))
    return a.length === b.length && a.every((id, index) => id === b[index]);
  return Object.is(a, b);
}

let applyingReceived = false;

// Broadcasts every change made in this page (not the ones received).
export function watchSignals() {
  return signalStore.subscribe((state, previous) => {
    if (applyingReceived) return;
    for (const name of SIGNAL_NAMES) {
      if (!sameSignal(name, state[name], previous[name])) void emitToPages(SIGNAL_SYNC_EVENT, { signal: name, value: state[name] });
    }
  });
}

async function showMainWindowIfAway() {
  try {
    const [visible, minimized] = await Promise.all([isWindowVisible("main"), isWindowMinimized("main")]);
    if (!visible || minimized) await call("show_window", {});
  } catch (error) {
    console.error("Failed to show the main window:", error);
  }
}

// The main page's steps before it stores a received value.
async function beforeMainApplies(name: SignalName, value: unknown) {
  if (name === "showLargeViewHistoryId") await emit("navigate-main", { location: "/history" }).catch(() => {});
  const createsClips = name === "createClipHistoryItemIds" && Array.isArray(value) && value.length > 0;
  if (createsClips || (name === "createMenuItemFromHistoryId" && value)) await showMainWindowIfAway();
}

// Applies one received signal; answers whether it changed this page.
export async function applySignal(receiver: PageKind, { signal, value }: SignalMessage): Promise<boolean> {
  if (!(SIGNAL_NAMES as readonly string[]).includes(signal)) return false;
  if (sameSignal(signal, signalStore.getState()[signal], value)) return false;
  if (receiver === "main") await beforeMainApplies(signal, value);
  applyingReceived = true;
  try {
    signalStore.setState({ [signal]: value } as Partial<SignalValues>);
  } finally {
    applyingReceived = false;
  }
  return true;
}

export function listenToSignals(receiver: PageKind) {
  return listenToPages(receiver, SIGNAL_SYNC_EVENT, (message) => {
    if (message && typeof message === "object") void applySignal(receiver, message);
  });
}
