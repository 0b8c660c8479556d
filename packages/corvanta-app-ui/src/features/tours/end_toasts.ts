// The toasts at the end of a tour.
import type { SectionTourEnd } from "./bookkeeping";
import { startTour } from "./tour_store";
import { showTourToast } from "./tour_toast";

const HELP_MENU_HINT = "Feel free to explore the app on your own. If you need help or want to access the tours later, you can always find them in the <strong>Help > App Guided Tours</strong> menu in the navigation bar.";
export const NEXT_TOUR_TEXT = "Great job! You have completed this tour. Ready to see more? Click <i>Skip</i> if you want to explore on your own. All tours always available from the <strong>Help > App Guided Tours</strong> menu in the navbar.";
export const CONGRATULATIONS_TEXT = "Congratulations! You have finished <strong>all the tours</strong> and now ready to make the most of Corvanta's features. Remember, all tours always available from the <strong>Help > App Guided Tours</strong> menu in the navbar.";
const WHATS_NEW_END_TEXT = "You can start this tour again from the Help > App Guided Tours menu.";

export function showSectionTourEnd(end: SectionTourEnd) {
  if (end.outcome === "skipped") {
    showTourToast({ kind: "tour-end", title: "Tour Skipped", lines: [HELP_MENU_HINT], buttons: [{ label: "Got It" }], duration: 3000 });
    return;
  }
  const next = end.next;
  showTourToast(next
    ? { kind: "tour-end", title: "Tour Completed", lines: [NEXT_TOUR_TEXT], duration: 6000,
        buttons: [{ label: "Start Next Tour", run: () => startTour(next) }, { label: "Later" }, { label: "Skip" }] }
    : { kind: "tour-end", title: "Tour Completed", lines: [CONGRATULATIONS_TEXT], duration: 6000, buttons: [{ label: "Let's get started" }] });
}

export function showWhatsNewEnd(done: boolean) {
  showTourToast({ kind: "tour-end", title: done ? "Tour Completed" : "Tour Skipped", lines: [WHATS_NEW_END_TEXT], buttons: [], duration: 6000 });
}
