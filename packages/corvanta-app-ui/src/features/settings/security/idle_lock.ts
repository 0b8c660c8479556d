// The idle lock: no user activity for the chosen minutes raises the lock
// screen. Activity in the other of main or history counts too.
import { listenToPages, emitToPages, type PageMessage } from "../../../state/page_messages";
import type { PageKind } from "../../../bridge/page_kind";
import { setSignal, signalStore } from "../../../state/signal_store";
import { plainSetters, settings } from "../../../state/settings";

export const USER_ACTIVITY_EVENT = "user-activity";

declare module "../../../bridge/events" {
  interface PageEventMap {
    "user-activity": PageMessage<undefined>;
  }
}
const SETTLE_MS = 1000;
const ACTIVITY = ["mousemove", "keydown", "scroll", "keypress", "mousedown"] as const;

export function startIdleLock(kind: PageKind, minutes: number): () => void {
  let lockTimer: ReturnType<typeof setTimeout> | undefined;
  let settleTimer: ReturnType<typeof setTimeout> | undefined;
  // While locked the timer stays off; unlocking is activity enough to start it.
  const restart = () => {
    if (signalStore.getState().isAppLocked) return;
    clearTimeout(lockTimer);
    lockTimer = setTimeout(() => setSignal("isAppLocked", true), minutes * 60_000);
  };
  const onActivity = () => {
    clearTimeout(settleTimer);
    settleTimer = setTimeout(() => {
      restart();
      void emitToPages(USER_ACTIVITY_EVENT);
    }, SETTLE_MS);
  };
  for (const name of ACTIVITY) window.addEventListener(name, onActivity, { passive: true });
  const unlisten = listenToPages(kind, USER_ACTIVITY_EVENT, restart);
  restart();
  return () => {
    clearTimeout(lockTimer);
    clearTimeout(settleTimer);
    for (const name of ACTIVITY) window.removeEventListener(name, onActivity);
    void unlisten.then((stop) => stop());
  };
}

// Writes every change of the locked state back while the store is ready.
export function writeBackLockedState(): () => void {
  return signalStore.subscribe((state, previous) => {
    if (state.isAppLocked !== previous.isAppLocked && settings().isAppReady) void plainSetters.setIsAppLocked(state.isAppLocked);
  });
}
