import { lazy, Suspense, useEffect } from "react";
import { Outlet } from "react-router";
import { ThemeProvider } from "../components/ThemeProvider";
import { TitleBar } from "../features/titlebar/TitleBar";
import { installDropGuard } from "../hooks/drop_guard";
import { warnAboutHotkeysWhenReady } from "../features/settings/preferences/hotkey_warning";
import { preventContextMenu, watchHeldKeys } from "../state/key_watcher";
import { pageKind } from "../bridge/page_kind";
import { startPageOnce } from "../app/startup";
import { uiStore, useUi } from "../state/ui_store";
import { usePage } from "../state/page_state";
import { loadFirstRunDialog } from "../features/first_run";
import { useLoadedModule } from "../hooks/use_loaded_module";
import { useRootFontSize } from "../hooks/use_root_font_size";
import { UpdateToasts } from "../features/updates/update_slots";

// The tours load after the first view.
const TourLayer = lazy(() => import("../features/tours/TourLayer"));

// The root of the main and history pages: the title bar, the route, and on
// first mount the page-level listeners and the start-up hand-shake.
export function RootView() {
  const kind = pageKind();
  const fontSize = useUi((state) => state.fontSize);
  // The welcome dialog (and the dialog primitives) load only for a fresh
  // installation; the start loads them before it opens the dialog.
  const isFirstRun = usePage((state) => state.isFirstRunDialogOpen);
  const firstRun = useLoadedModule(loadFirstRunDialog, kind === "main" && isFirstRun);
  useRootFontSize(fontSize);

  useEffect(() => {
    const stops = [watchHeldKeys(), preventContextMenu(), installDropGuard(() => uiStore.getState().isWindows)];
    if (kind === "main") stops.push(warnAboutHotkeysWhenReady());
    startPageOnce(kind);
    return () => stops.forEach((stop) => stop());
  }, [kind]);

  return (
    <ThemeProvider>
      <TitleBar isHistoryWindow={kind === "history"} />
      <Outlet />
      {kind === "main" && isFirstRun && firstRun && <firstRun.FirstRunDialog />}
      {kind === "main" && <UpdateToasts />}
      <Suspense fallback={null}><TourLayer isMainPage={kind === "main"} /></Suspense>
    </ThemeProvider>
  );
}
