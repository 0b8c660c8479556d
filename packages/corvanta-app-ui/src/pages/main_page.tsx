// The main and history pages: one bundle, the page's flags decide.
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { QueryClientProvider } from "@tanstack/react-query";
import { createBrowserRouter, RouterProvider } from "react-router";
import { ErrorScreen } from "../components/ErrorScreen";
import { installPageWide } from "../app/page_wide";
import { setNavigator } from "../app/navigation";
import { queryClient } from "../app/query_client";
import { startTextService } from "../i18n/service";
import { loadRoutes } from "../views/routes";
import { installPlayer } from "../features/player/install";
import "../styles/app.css";

// The window's own page address stands for the start of the routes.
if (location.pathname.endsWith(".html")) history.replaceState(null, "", "/");

installPageWide();
installPlayer();

const [routes] = await Promise.all([loadRoutes(), startTextService()]);
const router = createBrowserRouter(routes);
setNavigator((path, options) => router.navigate(path, options));
void import("../features/analytics/install").then(({ startPageAnalytics }) => startPageAnalytics(window.isHistoryWindow ? "history" : "main", router));

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ErrorScreen>
      <QueryClientProvider client={queryClient}>
        <RouterProvider router={router} />
      </QueryClientProvider>
    </ErrorScreen>
  </StrictMode>,
);
