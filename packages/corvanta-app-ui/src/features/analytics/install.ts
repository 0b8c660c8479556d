// Wires usage events into a page: the start and page views, the hooks other
// screens leave for counting, and in the main window the listeners and the
// activity watch. Loaded lazily once the page runs; the page hands over its
// hooks, so that this chunk shares no module with the page's first load.
import { settingsStore } from "../../state/settings";
import { themeStore } from "../../state/theme_store";
import { updaterStore } from "../../state/updater_store";
import { startActivityWatch, startAnalyticsListeners, trackActivity, trackDaily, trackEvent } from "./analytics";
import { countScreenUses } from "./screen_uses";
import { menuItemUsed, onboardingCompleted, quickPasteOpened, quickPasteSearchUsed, updateFound } from "../../state/page_subscriptions";

const SETTINGS_ROUTE = "/app-settings";

const isReady = () => Boolean(themeStore.getState().deviceId) && settingsStore.getState().isAnalyticsPreferenceReady;

// Runs `then` once, when the page first has a device id and a known preference.
function whenReady(then: () => void) {
  if (isReady()) return then();
  const stops: (() => void)[] = [];
  const check = () => {
    if (!isReady()) return;
    stops.forEach((stop) => stop());
    then();
  };
  stops.push(settingsStore.subscribe(check), themeStore.subscribe(check));
}

export function routeEvents(path: string) {
  trackEvent("pageview", { props: { path } });
  if (path !== SETTINGS_ROUTE && !path.startsWith(`${SETTINGS_ROUTE}/`)) return;
  // The whole path below the layout ("collections/new"); the layout itself is "root".
  const section = path.slice(SETTINGS_ROUTE.length + 1).replace(/\/+$/, "") || "root";
  trackDaily("Settings Opened", "settings", { section });
}

function listenToPage(): Array<() => void> {
  return [
    ...countScreenUses(),
    onboardingCompleted.subscribe((language) => trackEvent("Onboarding Completed", { props: { language } })),
    menuItemUsed.subscribe(() => {
      trackDaily("Menu Item Used", "menu_paste");
      trackActivity();
    }),
    updateFound.subscribe(() => {
      const version = updaterStore.getState().version;
      if (version) trackDaily("Update Available", "update_available", { updateVersion: version });
    }),
  ];
}

type RouteSource = { subscribe(listener: (state: { location: { pathname: string } }) => void): () => void };

export function startPageAnalytics(kind: "main" | "history", routes: RouteSource): () => void {
  let lastPath = "";
  let ready = false;
  const onRoute = (path: string) => {
    if (!ready || path === lastPath) return;
    lastPath = path;
    routeEvents(path);
  };
  whenReady(() => {
    ready = true;
    if (kind === "main") trackEvent("App Start", { props: { window: "main" }, isRetried: true });
    else trackEvent("History Separate Window", { props: { window: "history" } });
    onRoute(location.pathname);
  });
  const stops = [routes.subscribe((state) => onRoute(state.location.pathname)), ...listenToPage()];
  if (kind === "main") {
    stops.push(startActivityWatch());
    const listening = startAnalyticsListeners();
    stops.push(() => void listening.then((stop) => stop()));
  }
  return () => stops.forEach((stop) => stop());
}

export function startQuickPasteAnalytics() {
  quickPasteOpened.subscribe(() => {
    trackEvent("Quick Paste Open", { props: { window: "quickpaste" } });
    trackActivity();
  });
  quickPasteSearchUsed.subscribe(() => trackDaily("Search Used", "search_used"));
  startActivityWatch();
}
