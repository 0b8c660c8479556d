// After a capture the page asks only for the newest few entries and puts
// them in front of the list it holds, instead of fetching its pages again.
import type { InfiniteData } from "@tanstack/react-query";
import { call } from "../../bridge";
import { queryClient } from "../../state/query_client";
import { holdsOnlyFirstPage } from "./capture";
import { toEntry, type HistoryEntry } from "../../entities/history/entries";
import { HISTORY_KEY, PAGE_LIMIT } from "../../entities/history/queries";

// Enough for the copies made while one head request is on its way.
export const HEAD_LIMIT = 10;

type Keyed = { historyId: string; updatedAt: number };

const same = (one: Keyed, other: Keyed) => one.historyId === other.historyId && one.updatedAt === other.updatedAt;

// The first `limit` entries of the history after the change, from its fresh
// head (newest first) and the list held before: the entries in front of the
// first held one that the head shows again are new or moved up, and the rest
// of the head must follow the held list in the same order. Null when the
// head does not prove that (more new entries than the head holds, or
// anything else changed): then the list is fetched.
export function mergeHead<T extends Keyed>(head: T[], held: T[], headLimit: number, limit: number): T[] | null {
  // A short head is the whole history.
  if (head.length < headLimit) return head.slice(0, limit);
  for (let split = 0; split < head.length; split++) {
    const fresh = head.slice(0, split);
    const moved = new Set(fresh.map((entry) => entry.historyId));
    const rest = held.filter((entry) => !moved.has(entry.historyId));
    const overlap = head.slice(split);
    if (overlap.length <= rest.length && overlap.every((entry, at) => same(entry, rest[at]))) {
      return [...fresh, ...rest].slice(0, limit);
    }
  }
  return null;
}

async function refreshOnce(): Promise<boolean> {
  const before = queryClient.getQueryData<InfiniteData<HistoryEntry[]>>(HISTORY_KEY);
  const state = queryClient.getQueryState(HISTORY_KEY);
  // Only a single held page is known to be the top of the history; deeper
  // pages and lists being fetched right now take the full way.
  if (!before || !holdsOnlyFirstPage(before.pages) || state?.fetchStatus !== "idle") return false;
  const head = (await call("get_clipboard_history", { limit: HEAD_LIMIT, offset: 0 })).map(toEntry);
  // Changed meanwhile (another capture's head came first): the full way.
  if (queryClient.getQueryData(HISTORY_KEY) !== before) return false;
  const merged = mergeHead(head, before.pages[0], HEAD_LIMIT, PAGE_LIMIT);
  if (!merged) return false;
  // A first page that stays short pushed nothing off its end, so the end
  // mark still holds; dropped, the list would ask for it again (and render
  // once more) after every capture.
  const keepsEnd = merged.length < PAGE_LIMIT;
  queryClient.setQueryData<InfiniteData<HistoryEntry[]>>(HISTORY_KEY, keepsEnd
    ? { pages: [merged, ...before.pages.slice(1)], pageParams: [0, ...before.pageParams.slice(1)] }
    : { pages: [merged], pageParams: [0] });
  // A copy of a pinned entry moves it up: its place in the pinned list shows the new time.
  if (head.some((entry) => entry.isPinned)) void queryClient.invalidateQueries({ queryKey: ["get_clipboard_history_pinned"] });
  return true;
}

// Brings the held history up to date after a capture; when the head cannot
// be placed, the history lists are fetched again as a whole.
export async function refreshHistoryHead(): Promise<void> {
  let merged = false;
  try {
    merged = await refreshOnce();
  } catch (error) {
    console.error("Failed to fetch the newest history:", error);
  }
  const paged = queryClient.getQueryCache().find({ queryKey: HISTORY_KEY, exact: true });
  void queryClient.invalidateQueries({ queryKey: ["get_clipboard_history"], predicate: (query) => !merged || query !== paged });
  if (!merged) void queryClient.invalidateQueries({ queryKey: ["get_clipboard_history_pinned"] });
}
