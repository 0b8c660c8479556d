import { lazy, Suspense, useEffect } from "react";
import { ThemeProvider } from "../../components/ThemeProvider";
import { installDropGuard } from "../../hooks/drop_guard";
import { markFirstFrame } from "../../state/first_frame";
import { preventContextMenu, watchHeldKeys } from "../../state/key_watcher";
import { historyItemsRemoved } from "../../state/page_subscriptions";
import { QuickPasteScreen } from "./QuickPasteScreen";
import { removeFromShownClipboardHistory } from "../../entities/history/store";
import { useUi } from "../../state/ui_store";
import { useRootFontSize } from "../../hooks/use_root_font_size";

historyItemsRemoved.subscribe(removeFromShownClipboardHistory);

// Failures are toasted only after the list is up; the queue keeps them meanwhile.
const Toasts = lazy(() => import("../../components/Toasts").then((module) => ({ default: module.Toasts })));

// The page's own start: its event listeners, then the start-up steps.
export interface QuickPasteStart {
  listen: () => Promise<() => void>;
  start: () => Promise<unknown>;
}

// The quick-paste window.
export function QuickPasteRoot({ listen, start }: QuickPasteStart) {
  useRootFontSize(useUi((state) => state.fontSize));

  useEffect(() => {
    const stops = [watchHeldKeys(), preventContextMenu(), installDropGuard(() => true, true)];
    const listening = listen();
    void start();
    markFirstFrame();
    return () => {
      stops.forEach((stop) => stop());
      void listening.then((stop) => stop());
    };
  }, [listen, start]);

  return (
    <ThemeProvider>
      <main data-testid="quickpaste" className="h-full bg-white text-slate-800 dark:bg-slate-900 dark:text-slate-100">
        <QuickPasteScreen />
      </main>
      <Suspense fallback={null}><Toasts /></Suspense>
    </ThemeProvider>
  );
}
