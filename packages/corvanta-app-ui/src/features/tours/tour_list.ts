// The tours by the names the settings lists store, with what the Help menu
// shows of them and where each one runs.
import type { TextKey } from "../../i18n/Text";
export const SECTION_TOURS = ["HISTORY_PANEL_TOUR", "DASHBOARD_CLIPS_TOUR", "MENU_TOUR", "NAVBAR_TOUR", "SETTINGS_TOUR"] as const;
export const WHATS_NEW_TOUR = "WHATS_NEW_0_8_TOUR";
// Put in the skipped list by a fresh installation, so that new users are never
// offered the tour of what is new.
export const WHATS_NEW_NOT_OFFERED = "WHATS_NEW_0_8_NOT_OFFERED";
export const WHATS_NEW_VERSION = "0.8.0";

export type SectionTour = (typeof SECTION_TOURS)[number];
export type TourName = SectionTour | typeof WHATS_NEW_TOUR;

interface TourInfo {
  label: TextKey<"navbar">;
  steps: number;
  // Where the tour runs; null for the navigation bar, which is everywhere.
  route: string | null;
}

export const TOURS: Record<TourName, TourInfo> = {
  HISTORY_PANEL_TOUR: { label: "Clipboard History Tour", steps: 6, route: "/history" },
  DASHBOARD_CLIPS_TOUR: { label: "Boards and Clips Tour", steps: 8, route: "/history" },
  MENU_TOUR: { label: "Paste Menu Tour", steps: 10, route: "/menu" },
  NAVBAR_TOUR: { label: "Navigation Bar Tour", steps: 9, route: null },
  SETTINGS_TOUR: { label: "Corvanta Settings Tour", steps: 7, route: "/app-settings/history" },
  WHATS_NEW_0_8_TOUR: { label: "What's New in {{version}}", steps: 9, route: "/history" },
};

export function isSectionTour(name: string): name is SectionTour {
  return (SECTION_TOURS as readonly string[]).includes(name);
}

export function isTourName(name: string): name is TourName {
  return name in TOURS;
}
