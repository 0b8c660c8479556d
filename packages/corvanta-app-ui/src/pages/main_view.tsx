// The view tree of the main and history pages (see main_page.tsx).
import { StrictMode, useEffect } from "react";
import { createRoot } from "react-dom/client";
import { QueryClientProvider } from "@tanstack/react-query";
import { BrowserRouter, useLocation, useNavigate, useRoutes, type RouteObject } from "react-router";
import { ErrorScreen } from "../components/ErrorScreen";
import { setNavigator } from "../state/navigation";
import { queryClient } from "../state/query_client";
import { announceRoute } from "../app/route_changes";
import { loadRoutes } from "../views/routes";
import { installPlayer } from "../features/player/install";
import { addBarSlots } from "../components/bar_slots";
import { pageKind } from "../bridge/page_kind";
import { mainBarSlots } from "./main_bar_slots";
import { preloadFonts } from "../styles/preload_fonts";
// The style sheet comes with the views: a page kept closed at start has
// nothing to lay out, and parsing the sheet there cost its process memory.
import "../styles/app.css";

// The plain router, not the data router: the routes use no loaders or
// actions, and the smaller router keeps the first load light. Navigation
// from outside the tree and the analytics' page views go through here.
function PageRoutes({ routes }: { routes: RouteObject[] }) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  useEffect(() => setNavigator((path, options) => navigate(path, options)), [navigate]);
  useEffect(() => announceRoute(pathname), [pathname]);
  return useRoutes(routes);
}

// Loads the routes' first chunks (the frame and the first view); answers the
// mount, so that the page can wait for its texts meanwhile.
export async function prepareMainView(): Promise<() => void> {
  // The fonts load through the style sheet's rules, in place once this chunk
  // runs: asked for before, they named no face and loaded fallbacks instead.
  preloadFonts("main");
  // The main window's bar holds the search field and the update menu.
  if (pageKind() === "main") addBarSlots("main", mainBarSlots);
  installPlayer();
  const routes = await loadRoutes();
  return () => createRoot(document.getElementById("root")!).render(
    <StrictMode>
      <ErrorScreen>
        <QueryClientProvider client={queryClient}>
          <BrowserRouter><PageRoutes routes={routes} /></BrowserRouter>
        </QueryClientProvider>
      </ErrorScreen>
    </StrictMode>,
  );
}
