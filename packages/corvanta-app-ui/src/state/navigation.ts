// Every navigation in the program replaces the current entry.
import { focusWindow, showWindowOf } from "../bridge";

declare module "../bridge/events" {
  interface PageEventMap {
    "navigate-main": { location?: string; isSetFocus?: boolean };
  }
}

type Navigate = (path: string, options: { replace: true }) => unknown;

let navigator: Navigate | null = null;
// A path asked for before the router took over; the router starts from the
// address, and is told again once it is there.
let early: string | null = null;

export function setNavigator(navigate: Navigate) {
  navigator = navigate;
  if (early === null) return;
  const path = early;
  early = null;
  void navigate(path, { replace: true });
}

export function navigateTo(path: string) {
  if (navigator) void navigator(path, { replace: true });
  else {
    early = path;
    history.replaceState(null, "", path);
  }
}

export function currentPath(): string {
  return location.pathname;
}

// "navigate-main": shows (and maybe focuses) the main window on the asked
// path; the current path changes nothing.
export async function onNavigateMain(payload: { location?: string; isSetFocus?: boolean } | null | undefined) {
  const location = payload?.location;
  if (typeof location !== "string" || location === currentPath()) return;
  try {
    await showWindowOf();
    if (payload?.isSetFocus) await focusWindow();
  } catch (error) {
    console.error("Failed to show the main window:", error);
  }
  navigateTo(location);
}
