// The history's cached command results: the paged list, the pinned list,
// the search and the source applications.
import { useEffect } from "react";
import { infiniteQueryOptions, queryOptions, replaceEqualDeep, useInfiniteQuery, useQuery, type InfiniteData, type QueryClient } from "@tanstack/react-query";
import { useShallow } from "zustand/react/shallow";
import { call, type ClipboardHistoryWithLinkMetadata } from "../../bridge";
import { commandKey } from "../../bridge/queries";
import { loadOlder, toEntry, type HistoryEntry } from "./entries";
import { appendOlder, historyState, setClipboardHistory, setHistoryState, useHistory, isSearchActiveIn } from "./store";

export const FIND = "find_clipboard_histories_by_value_or_filters";
export const PAGE_LIMIT = 50;
export const HISTORY_KEY = commandKey("get_clipboard_history", { limit: PAGE_LIMIT });

async function fetchPage(limit: number, offset: number): Promise<HistoryEntry[]> {
  return (await call("get_clipboard_history", { limit, offset })).map(toEntry);
}

// Next offset = entries loaded so far; an empty page stops the paging until
// the list is fetched again.
export function nextOffset(lastPage: unknown[], pages: unknown[][]): number | undefined {
  const loaded = pages.reduce((sum, page) => sum + page.length, 0);
  return loaded === 0 || lastPage.length === 0 ? undefined : loaded;
}

// Pages are read by offset: an entry that moves down between two page reads
// comes back on the next page too. The list shows each entry once (a repeated
// id would also leave a stale row standing in the virtual list).
export function uniqueEntries(list: HistoryEntry[]): HistoryEntry[] {
  const seen = new Set<string>();
  const unique = list.filter((entry) => !seen.has(entry.historyId) && Boolean(seen.add(entry.historyId)));
  return unique.length === list.length ? list : unique;
}

type Pages = InfiniteData<HistoryEntry[], number>;

// Keeps each unchanged entry of the pages held before, matched by id: after
// a capture every entry stands one place further down, where the query
// cache's own sharing (place by place) would copy each one, and every row
// would be drawn again.
export function shareEntries(before: unknown, after: unknown): unknown {
  const held = before as Pages | undefined;
  const fresh = after as Pages;
  if (!held?.pages || !fresh?.pages) return replaceEqualDeep(before, after);
  const byId = new Map(held.pages.flat().map((entry) => [entry.historyId, entry]));
  const keep = (entry: HistoryEntry) => {
    const was = byId.get(entry.historyId);
    return was && (was === entry || replaceEqualDeep(was, entry) === was) ? was : entry;
  };
  const pages = fresh.pages.map((page, at) => {
    const shared = page.map(keep);
    const old = held.pages[at];
    return old && old.length === shared.length && shared.every((entry, place) => entry === old[place]) ? old : shared;
  });
  const same = pages.length === held.pages.length && pages.every((page, at) => page === held.pages[at])
    && replaceEqualDeep(held.pageParams, fresh.pageParams) === held.pageParams;
  return same ? held : { pages, pageParams: fresh.pageParams };
}

const historyPages = infiniteQueryOptions({
  queryKey: HISTORY_KEY,
  queryFn: ({ pageParam }) => fetchPage(PAGE_LIMIT, pageParam),
  initialPageParam: 0,
  getNextPageParam: (lastPage, pages) => nextOffset(lastPage, pages),
});

const PINNED_KEY = commandKey("get_clipboard_history_pinned");
const pinnedHistory = queryOptions({ queryKey: PINNED_KEY, queryFn: () => call("get_clipboard_history_pinned") });

// Asks the first page and the pinned entries before a list mounts, so that
// its first frame has its rows. The lists count as fresh for `freshMs`: the
// list that mounts next and the window that shows meanwhile ask them again
// otherwise. Never rejects.
export async function prefetchFirstRows(client: QueryClient, freshMs: number) {
  for (const key of [HISTORY_KEY, PINNED_KEY]) client.setQueryDefaults(key, { staleTime: freshMs });
  await Promise.all([client.prefetchInfiniteQuery(historyPages), client.prefetchQuery(pinnedHistory)]);
  const pages = client.getQueryData(historyPages.queryKey);
  if (pages) showPages(pages);
}

function showPages(data: InfiniteData<HistoryEntry[], unknown>) {
  const list = uniqueEntries(data.pages.flat());
  setClipboardHistory(list, list.length === 0);
  setHistoryState({ isFirstPageLoaded: true });
}

export function useHistoryPages() {
  const query = useInfiniteQuery({ ...historyPages, structuralSharing: shareEntries });
  const { data } = query;
  useEffect(() => {
    if (data) showPages(data);
  }, [data]);
  return query;
}

let loadingOlder = false;

// Asked when the list is scrolled near its end.
export function fetchNextClipboardHistoryPage(query: ReturnType<typeof useHistoryPages>, autoUpdate: boolean) {
  if (query.isFetchingNextPage || loadingOlder) return;
  const shown = historyState().clipboardHistory;
  const loaded = query.data?.pages.flat().length ?? 0;
  if (shown.length > 0 && (!autoUpdate || shown.length > loaded)) {
    loadingOlder = true;
    loadOlder(() => historyState().clipboardHistory, fetchPage)
      .then((rows) => rows && appendOlder(rows))
      .catch((error: unknown) => console.error("Failed to load older history:", error))
      .finally(() => { loadingOlder = false; });
    return;
  }
  if (query.hasNextPage) void query.fetchNextPage({ cancelRefetch: false });
}

const toEntries = (list: ClipboardHistoryWithLinkMetadata[]) => list.map(toEntry);

export function usePinned() {
  return useQuery({ ...pinnedHistory, select: toEntries });
}

export function useFoundHistory() {
  const { debouncedText, filters, codeFilters, appFilters } = useHistory(useShallow((state) => ({
    debouncedText: state.debouncedText, filters: state.filters, codeFilters: state.codeFilters, appFilters: state.appFilters,
  })));
  const enabled = debouncedText.length >= 2 || filters.length + codeFilters.length + appFilters.length > 0;
  const args = { query: debouncedText, filters, codeFilters, appFilters };
  const query = useQuery({
    queryKey: [FIND, args],
    queryFn: async () => (await call(FIND, args)).map(toEntry),
    enabled,
    refetchOnWindowFocus: false,
  });
  const { data } = query;
  useEffect(() => {
    if (enabled && data) setClipboardHistory(data, true, true);
  }, [data, enabled]);
  return { ...query, isActive: isSearchActiveIn(debouncedText, filters) };
}

export function useSourceApps(on: boolean, filters: string[]) {
  return useQuery({
    queryKey: ["get_history_items_source_apps", filters],
    queryFn: async () => {
      try {
        return (await call("get_history_items_source_apps")).filter((name) => name);
      } catch (error) {
        console.error("Error fetching source apps:", error);
        return [];
      }
    },
    enabled: on,
    staleTime: 0,
  });
}
