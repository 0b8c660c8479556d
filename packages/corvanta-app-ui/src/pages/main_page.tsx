// The main and history pages: one bundle, the page's flags decide. The view
// tree lives in its own chunk: a main window kept closed at start (at login,
// or by the user's setting) answers the back end at once but loads, renders
// and paints its views only when the user first opens it.
import { installPageWide, startPageOnce } from "../app/startup";
import { pageKind } from "../bridge/page_kind";
import { isPageHidden, whenShown } from "../app/page_visibility";
import { routeChanges } from "../app/route_changes";
import { call } from "../bridge";
import { startTextService, texts } from "../i18n/service";
import { NAMESPACES } from "../i18n/texts";
import { askClipsEarly } from "../state/early_clips";
import { loadFirstRunDialog } from "../features/first_run";
import { loadModule } from "../hooks/use_loaded_module";
// Named by the page itself, not loaded later: every start of the page runs
// it, and the program keeps the files a page names together with the page.
import { startPageAnalytics } from "../features/analytics/install";

// The window's own page address stands for the start of the routes.
if (location.pathname.endsWith(".html")) history.replaceState(null, "", "/");

installPageWide();

// The main window is built hidden and shown after the hand-shake, unless the
// user keeps it closed at start: only then is the drawing put off.
async function isKeptClosed(kind: "main" | "history"): Promise<boolean> {
  if (kind !== "main" || !isPageHidden()) return false;
  try {
    return (await call("get_bool_setting", { name: "isKeepMainWindowClosedOnRestartEnabled" })) === true;
  } catch {
    return false;
  }
}

// No top-level await here or in any module: WebKit resumes a module suspended
// at a top-level await even after its window is gone, and the resumption of a
// detached page spins on the web process's thread, which every window shares.
async function startPage() {
  const kind = window.isHistoryWindow ? "history" : "main";
  try {
    startPageAnalytics(kind, routeChanges);
  } catch (error) {
    // The page starts without its usage events.
    console.error("The usage analytics did not start:", error);
  }
  if (await isKeptClosed(kind)) {
    // The hand-shake, then nothing until shown: the texts load with the views.
    startPageOnce(pageKind());
    await whenShown();
  }
  // A shown page mounts first: its window is shown after the hand-shake,
  // which the root view starts, with the views already drawn.
  if (kind === "main") {
    askClipsEarly();
    // A fresh installation's welcome dialog loads beside the views, so that
    // it is drawn when the start opens it.
    void call("get_bool_setting", { name: "isFirstRun" })
      .then((fresh) => { if (fresh === true) return loadModule(loadFirstRunDialog); }).catch(() => undefined);
  }
  const [mount] = await Promise.all([import("./main_view").then((view) => view.prepareMainView()),
    startTextService().then(() => texts.loadNamespaces([...NAMESPACES]))]);
  mount();
}

startPage().catch((error: unknown) => console.error("The page failed to start:", error));
