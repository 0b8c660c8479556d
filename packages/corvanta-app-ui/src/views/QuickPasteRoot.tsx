import { useEffect } from "react";
import { ThemeProvider } from "../components/ThemeProvider";
import { Toasts } from "../components/Toasts";
import { installDropGuard } from "../app/drop_guard";
import { markFirstFrame } from "../app/first_frame";
import { preventContextMenu } from "../app/key_watcher";
import { listenToQuickPasteEvents, startQuickPastePage } from "../app/quickpaste_startup";
import { Text } from "../i18n/Text";
import { useUi } from "../state/ui_store";
import { useRootFontSize } from "../hooks/use_root_font_size";

// The quick-paste window; its list comes with the quick-paste screen.
export function QuickPasteRoot() {
  useRootFontSize(useUi((state) => state.fontSize));

  useEffect(() => {
    const stops = [preventContextMenu(), installDropGuard(() => true, true)];
    const listening = listenToQuickPasteEvents();
    void startQuickPastePage();
    markFirstFrame();
    return () => {
      stops.forEach((stop) => stop());
      void listening.then((stop) => stop());
    };
  }, []);

  return (
    <ThemeProvider>
      <main data-testid="quickpaste" className="h-full bg-white p-3 text-slate-800 dark:bg-slate-900 dark:text-slate-100">
        <h1 className="text-sm font-semibold"><Text ns="navbar" k="Clipboard History" /></h1>
      </main>
      <Toasts />
    </ThemeProvider>
  );
}
