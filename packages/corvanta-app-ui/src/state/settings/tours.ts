import { settings } from "./store";

// True when the tour is in neither the completed nor the skipped list.
export function isNotTourCompletedOrSkipped(tourName: string): boolean {
  const { appToursCompletedList, appToursSkippedList } = settings();
  return !appToursCompletedList.includes(tourName) && !appToursSkippedList.includes(tourName);
}
