// What other features use of this one; they import it from here only.
export { HelpTours } from "./HelpTours";
export { WHATS_NEW_TOUR } from "./tour_list";
export { clearTour, startTour, useTourState } from "./tour_store";
