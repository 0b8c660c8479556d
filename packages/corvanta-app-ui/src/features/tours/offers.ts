// The toasts that offer the tours: welcome, what is new, and the menu and
// settings sections.
import { isPending, skipAllTours, skipTour, type TourLists } from "./bookkeeping";
import { changeLists } from "./lists";
import { WHATS_NEW_NOT_OFFERED, WHATS_NEW_TOUR, type TourName } from "./tour_list";
import { startTour } from "./tour_store";
import type { TourToast } from "./tour_toast";
import type { TextKey } from "../../i18n/Text";

export const WHATS_NEW_ANSWERED_KEY = "isWhatsNewTourAnswered";
export const OFFER_KINDS = ["offer-welcome", "offer-whats-new", "offer-menu", "offer-settings"];

const SECTION_TEXT = "Take a tour of this application section to learn about its features and functionality.";
const SECTION_SKIP_TEXT = "Or you can <i>Skip Tour</i> if you prefer to explore it on your own. You can always access all tours from the <strong>Help > App Guided Tours</strong> menu in the navigation bar.";

export function isWhatsNewAnswered(): boolean {
  try {
    return sessionStorage.getItem(WHATS_NEW_ANSWERED_KEY) === "true";
  } catch {
    return false;
  }
}

export function answerWhatsNew() {
  try {
    sessionStorage.setItem(WHATS_NEW_ANSWERED_KEY, "true");
  } catch {
    // Without session storage the offer is answered for this page only.
  }
}

export interface OfferFacts {
  lists: TourLists;
  isMainPage: boolean;
  isFirstRun: boolean;
  isFirstRunDialogOpen: boolean;
  isLocked: boolean;
  isTourRunning: boolean;
  whatsNewAnswered: boolean;
}

export function shouldOfferWhatsNew(facts: OfferFacts): boolean {
  return facts.isMainPage && !facts.isFirstRun && isPending(facts.lists, WHATS_NEW_TOUR) && isPending(facts.lists, WHATS_NEW_NOT_OFFERED)
    && !facts.whatsNewAnswered && !facts.isTourRunning && !facts.isLocked;
}

// The welcome waits for the first-run dialog and while the tour of what is
// new is offered or answered.
export function shouldOfferWelcome(facts: OfferFacts, whatsNewOffered: boolean): boolean {
  return !facts.isFirstRun && !facts.isFirstRunDialogOpen && !whatsNewOffered && !facts.whatsNewAnswered && isPending(facts.lists, "HISTORY_PANEL_TOUR");
}

export function whatsNewOffer(): TourToast {
  return {
    kind: "offer-whats-new", title: "What's New in Corvanta 🎉", lines: ["Corvanta was updated. Would you like to take a short tour of the new features?"], duration: null,
    buttons: [{ label: "Start Tour", run: () => startTour(WHATS_NEW_TOUR) }, { label: "Later" }, { label: "Skip Tour", run: () => void changeLists((lists) => skipTour(lists, WHATS_NEW_TOUR)) }],
    onClose: answerWhatsNew,
  };
}

export function welcomeOffer(onClose: () => void): TourToast {
  return {
    kind: "offer-welcome", title: "Welcome to Corvanta 🎉", lines: ["WelcomeDescription", "Let's begin by exploring the clipboard history panel."], duration: null,
    buttons: [{ label: "Start Tour", run: () => startTour("HISTORY_PANEL_TOUR") }, { label: "Later" }, { label: "Skip All Tours", run: () => void changeLists(skipAllTours) }],
    onClose,
  };
}


// The section offer for a route, if any.
export function sectionOffer(path: string, lists: TourLists): TourToast | null {
  const offer = (kind: string, tour: TourName, title: TextKey<"tours">, duration: number | null): TourToast => ({
    kind, title, lines: [SECTION_TEXT, SECTION_SKIP_TEXT], duration,
    buttons: [{ label: "Start Tour", run: () => startTour(tour) }, { label: "Later" }, { label: "Skip Tour", run: () => void changeLists((now) => skipTour(now, tour)) }],
  });
  if (path === "/menu" && isPending(lists, "MENU_TOUR")) return offer("offer-menu", "MENU_TOUR", "Welcome to Paste Menu", 3000);
  if (path.startsWith("/app-settings") && isPending(lists, "SETTINGS_TOUR")) return offer("offer-settings", "SETTINGS_TOUR", "Welcome to Corvanta Settings", null);
  return null;
}
