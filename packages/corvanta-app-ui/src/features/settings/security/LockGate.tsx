import { lazy, Suspense } from "react";
import { useSignal } from "../../../state/signal_store";

const LockScreen = lazy(() => import("./LockScreen"));

// The lock screen's code loads only once the program is locked.
export function LockGate() {
  const locked = useSignal("isAppLocked");
  return locked ? <Suspense fallback={<div className="fixed inset-0 z-[100] bg-slate-100 dark:bg-slate-950" />}><LockScreen /></Suspense> : null;
}
