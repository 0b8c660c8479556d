// What the end of a tour and the Help menu's options do to the two settings
// lists; pure, so the rules are tested without a page.
import { SECTION_TOURS, WHATS_NEW_NOT_OFFERED, WHATS_NEW_TOUR, type SectionTour } from "./tour_list";

export interface TourLists {
  completed: string[];
  skipped: string[];
}

export type Badge = "completed" | "skipped" | "steps";

export function isPending(lists: TourLists, name: string): boolean {
  return !lists.completed.includes(name) && !lists.skipped.includes(name);
}

export function badgeOf(lists: TourLists, name: string): Badge {
  if (lists.completed.includes(name)) return "completed";
  return lists.skipped.includes(name) ? "skipped" : "steps";
}

function withName(list: string[], name: string): string[] {
  return list.includes(name) ? list : [...list, name];
}

// The section tour to propose after finishing `justRun`: the first one in the
// fixed order that is not completed yet; null means all are done.
export function nextTourToPropose(completed: string[], justRun: string): SectionTour | null {
  return SECTION_TOURS.find((name) => name !== justRun && !completed.includes(name)) ?? null;
}

export type SectionTourEnd =
  | { lists: TourLists; outcome: "skipped" }
  | { lists: TourLists; outcome: "completed"; next: SectionTour | null };

export function endSectionTour(lists: TourLists, name: string, finished: boolean): SectionTourEnd {
  if (!finished) return { lists: { ...lists, skipped: withName(lists.skipped, name) }, outcome: "skipped" };
  const completed = withName(lists.completed, name);
  return { lists: { ...lists, completed }, outcome: "completed", next: nextTourToPropose(completed, name) };
}

// Done moves the tour of what is new to the end of the completed list;
// skipping records it only when it was still pending.
export function endWhatsNewTour(lists: TourLists, done: boolean): TourLists {
  if (done) return { ...lists, completed: [...lists.completed.filter((name) => name !== WHATS_NEW_TOUR), WHATS_NEW_TOUR] };
  if (!isPending(lists, WHATS_NEW_TOUR)) return lists;
  return { ...lists, skipped: [...lists.skipped, WHATS_NEW_TOUR] };
}

const ALL_TOURS = [...SECTION_TOURS, WHATS_NEW_TOUR];

export function markAllCompleted(lists: TourLists): TourLists {
  return { ...lists, completed: [...ALL_TOURS] };
}

// The marker stays, so a reset never offers the tour of what is new.
export function resetAllTours(): TourLists {
  return { completed: [], skipped: [WHATS_NEW_NOT_OFFERED] };
}

export function skipAllTours(lists: TourLists): TourLists {
  return { ...lists, skipped: [...ALL_TOURS] };
}

export function skipTour(lists: TourLists, name: string): TourLists {
  return { ...lists, skipped: withName(lists.skipped, name) };
}
