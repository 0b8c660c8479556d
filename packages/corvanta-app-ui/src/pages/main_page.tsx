// The main and history pages: one bundle, the page's flags decide.
import { StrictMode, useEffect } from "react";
import { createRoot } from "react-dom/client";
import { QueryClientProvider } from "@tanstack/react-query";
import { BrowserRouter, useLocation, useNavigate, useRoutes, type RouteObject } from "react-router";
import { ErrorScreen } from "../components/ErrorScreen";
import { setNavigator } from "../state/navigation";
import { queryClient } from "../state/query_client";
import { startTextService } from "../i18n/service";
import { loadRoutes } from "../views/routes";
import { installPlayer } from "../features/player/install";
import { addBarSlots } from "../features/titlebar/slots";
import { pageKind } from "../bridge/page_kind";
import { installPageWide } from "../app/startup";
import { mainBarSlots } from "../features/titlebar/main_bar_slots";
import "../styles/app.css";

// The window's own page address stands for the start of the routes.
if (location.pathname.endsWith(".html")) history.replaceState(null, "", "/");

installPageWide();
// The main window's bar holds the search field and the update menu.
if (pageKind() === "main") addBarSlots("main", mainBarSlots);
installPlayer();

type RouteListener = (state: { location: { pathname: string } }) => void;
const routeListeners = new Set<RouteListener>();
const routeChanges = {
  subscribe(listener: RouteListener) {
    routeListeners.add(listener);
    return () => void routeListeners.delete(listener);
  },
};

// The plain router, not the data router: the routes use no loaders or
// actions, and the smaller router keeps the first load light. Navigation
// from outside the tree and the analytics' page views go through here.
function PageRoutes({ routes }: { routes: RouteObject[] }) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  useEffect(() => setNavigator((path, options) => navigate(path, options)), [navigate]);
  useEffect(() => routeListeners.forEach((listener) => listener({ location: { pathname } })), [pathname]);
  return useRoutes(routes);
}

// No top-level await here or in any module: WebKit resumes a module suspended
// at a top-level await even after its window is gone, and the resumption of a
// detached page spins on the web process's thread, which every window shares.
async function startPage() {
  const [routes] = await Promise.all([loadRoutes(), startTextService()]);
  void import("../features/analytics/install").then(({ startPageAnalytics }) => startPageAnalytics(window.isHistoryWindow ? "history" : "main",
    routeChanges));

  createRoot(document.getElementById("root")!).render(
    <StrictMode>
      <ErrorScreen>
        <QueryClientProvider client={queryClient}>
          <BrowserRouter><PageRoutes routes={routes} /></BrowserRouter>
        </QueryClientProvider>
      </ErrorScreen>
    </StrictMode>,
  );
}

startPage().catch((error: unknown) => console.error("The page failed to start:", error));
