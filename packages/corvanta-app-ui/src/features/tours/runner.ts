// Loaded with the highlight engine when a tour starts.
import { runSectionTour } from "./section_tour";
import { WHATS_NEW_TOUR } from "./tour_list";
import type { CurrentTour } from "./tour_store";
import { runWhatsNewTour } from "./whats_new_tour";

export function runTour(current: CurrentTour): () => void {
  return current.name === WHATS_NEW_TOUR && current.highlight === undefined ? runWhatsNewTour() : runSectionTour(current);
}
