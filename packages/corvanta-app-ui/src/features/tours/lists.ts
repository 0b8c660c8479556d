// Reads and writes the two settings lists through the settings store.
import { plainSetters, settings } from "../../state/settings";
import type { TourLists } from "./bookkeeping";

export function readLists(): TourLists {
  const { appToursCompletedList, appToursSkippedList } = settings();
  return { completed: appToursCompletedList, skipped: appToursSkippedList };
}

export async function writeLists(next: TourLists) {
  const now = readLists();
  try {
    if (next.completed.join(",") !== now.completed.join(",")) await plainSetters.setAppToursCompletedList(next.completed);
    if (next.skipped.join(",") !== now.skipped.join(",")) await plainSetters.setAppToursSkippedList(next.skipped);
  } catch (error) {
    console.error("save the tour lists error", error);
  }
}

export function changeLists(change: (lists: TourLists) => TourLists) {
  return writeLists(change(readLists()));
}
