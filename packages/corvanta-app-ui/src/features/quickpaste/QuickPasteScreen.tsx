// The quick-paste window's screen: a search that opens when the user types,
// the pinned entries on request, the history list and its number keys.
import { lazy, Suspense, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { CAPTURE_EVENT } from "../history";
import { queryClient } from "../../state/query_client";
import { listen } from "../../bridge";
import { Text } from "../../i18n/Text";
import { useSettings } from "../../state/settings";
import type { HistoryEntry } from "../../entities/history/entries";
import { FIND, fetchNextClipboardHistoryPage, useFoundHistory, useHistoryPages, usePinned } from "../../entities/history/queries";
import { scrollToTopHistoryList, setHistoryState, useHistory } from "../../entities/history/store";
import { chooseEntry } from "./choose";
import { firePendingEnter, handleQuickKey, type PageLists } from "./page_keys";
import { QuickPasteRow } from "./QuickPasteRow";
import { QuickList } from "./QuickList";
import { foundCount, keptIndex, SEARCH_MIN } from "./rules";
import { quickScroll } from "./scroll_source";
import { quickState, setQuickState, useQuick } from "./store";
import { quickPasteSearchUsed } from "../../state/page_subscriptions";

function PinnedRows({ pinned, onChoose }: { pinned: HistoryEntry[]; onChoose: (id: string) => void }) {
  const selected = useQuick((state) => (state.historyIndex < 0 ? state.pinnedIndex : -1));
  const select = useCallback((index: number) => setQuickState({ historyIndex: -1, pinnedIndex: index, isKeyboardNavigation: true }), []);
  return (
    <Suspense fallback={null}>
      <PinnedList pinned={pinned} rows={pinned.map((entry, index) => (
        <QuickPasteRow key={entry.historyId} entry={entry} index={index} term="" isSelected={selected === index} isHistoryRow={false} onChoose={onChoose} onSelect={select} />
      ))} />
    </Suspense>
  );
}
import { usePlainLinks } from "./use_plain_links";

export const SEARCH_PAUSE_MS = 300;
export const SCROLL_TOP_FROM = 20;
const NO_ENTRIES: HistoryEntry[] = [];
// Opened only on request.
const PinnedList = lazy(() => import("./PinnedList"));

const byPinnedOrder = (list: HistoryEntry[]) => list.toSorted((a, b) => (a.pinnedOrderNumber ?? 0) - (b.pinnedOrderNumber ?? 0));

function useDebouncedSearch(text: string) {
  useEffect(() => {
    setHistoryState({ searchText: text });
    const timer = setTimeout(() => {
      setHistoryState({ debouncedText: text.length >= SEARCH_MIN ? text : "" });
      if (text.replace(/\s/gu, "").length > 1) quickPasteSearchUsed.emit();
    }, SEARCH_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [text]);
}

// Follows the selected entry across list changes while the keyboard drives;
// the row is scrolled into view unless the user is scrolling the list.
function useKeptSelection(list: HistoryEntry[], debounced: string, scroll: () => void) {
  const previous = useRef({ ids: [] as string[], debounced });
  useEffect(() => {
    const ids = list.map((entry) => entry.historyId);
    const state = quickState();
    const searchChanged = previous.current.debounced !== debounced;
    if (searchChanged && debounced) setQuickState({ historyIndex: 0, pinnedIndex: -1, isKeyboardNavigation: false });
    else if (state.historyIndex >= 0 && ids.length > 0) {
      const index = keptIndex(previous.current.ids, ids, state.historyIndex, { searchChanged, isKeyboardNavigation: state.isKeyboardNavigation });
      if (index !== state.historyIndex) setQuickState({ historyIndex: index });
      if (state.isKeyboardNavigation && !quickScroll.isUserScrolling()) scroll();
    }
    // Each new search result starts at the top, unless the keyboard drives.
    if (debounced && !quickState().isKeyboardNavigation) scrollToTopHistoryList(true);
    previous.current = { ids, debounced };
  }, [list, debounced, scroll]);
}

export function QuickPasteScreen() {
  const pages = useHistoryPages();
  const pinned = usePinned();
  const found = useFoundHistory();
  const shown = useHistory((state) => state.clipboardHistory);
  const foundList = useHistory((state) => state.foundClipboardHistory);
  const loaded = useHistory((state) => state.isFirstPageLoaded);
  const debounced = useHistory((state) => state.debouncedText);
  const autoUpdate = useSettings((state) => state.isHistoryAutoUpdateOnCaputureEnabled);
  const plainLinks = useSettings((state) => state.isQuickPastePlainLinks);
  const { isSearchOpen, searchText, isPinnedOpen, wasPinnedOpened } = useQuick((state) => state);
  const [scrollRequest, setScrollRequest] = useState(0);
  const [firstVisible, setFirstVisible] = useState(0);
  const field = useRef<HTMLInputElement>(null);
  const { t } = useTranslation("history");
  const isSearchActive = found.isActive;
  const list = isSearchActive ? foundList : shown;
  const pinnedList = useMemo(() => byPinnedOrder(pinned.data ?? NO_ENTRIES), [pinned.data]);
  const scroll = useCallback(() => setScrollRequest((count) => count + 1), []);
  usePlainLinks();
  // An open search is asked again after every capture.
  useEffect(() => {
    const stop = listen(CAPTURE_EVENT, () => void queryClient.invalidateQueries({ queryKey: [FIND] }));
    return () => void stop.then((unlisten) => unlisten());
  }, []);
  useDebouncedSearch(isSearchOpen ? searchText : "");
  useKeptSelection(list, debounced, scroll);

  const lists: PageLists = {
    history: list, pinned: isSearchOpen || isSearchActive ? NO_ENTRIES : pinnedList, isSearchActive,
    facts: { fieldText: isSearchOpen ? searchText : "", searchedText: debounced, isResultCurrent: !found.isFetching },
  };
  const listsRef = useRef(lists);
  // After every render: the key handler reads the lists of the last one, and
  // a remembered Enter checks whether its list has settled.
  useEffect(() => {
    listsRef.current = lists;
    firePendingEnter(lists);
  });

  // Before the first paint: a key typed as the list appears is not lost.
  useLayoutEffect(() => {
    const actions = {
      focusSearch: () => requestAnimationFrame(() => field.current?.focus()),
      scrollToSelected: scroll,
      scrollToTop: () => scrollToTopHistoryList(true),
    };
    const onKey = (event: KeyboardEvent) => {
      if (handleQuickKey(event, listsRef.current, actions)) event.preventDefault();
    };
    const drop = () => quickState().pending && setQuickState({ pending: null });
    window.addEventListener("keydown", onKey);
    window.addEventListener("pointerdown", drop);
    window.addEventListener("blur", drop);
    return () => {
      window.removeEventListener("keydown", onKey);
      window.removeEventListener("pointerdown", drop);
      window.removeEventListener("blur", drop);
    };
  }, [scroll]);

  const nearEnd = useCallback(() => fetchNextClipboardHistoryPage(pages, autoUpdate), [pages, autoUpdate]);
  const select = useCallback((index: number) => setQuickState({ historyIndex: index, pinnedIndex: -1, isPinnedOpen: false, isKeyboardNavigation: true }), []);
  const choose = useCallback((id: string) => void chooseEntry(id), []);
  const showPinned = !isSearchOpen && !isSearchActive && pinnedList.length > 0;
  const firstVisibleEntry = list[firstVisible];
  return (
    <div className={`flex h-full flex-col ${plainLinks ? "plain-links" : ""}`} data-testid="quickpaste-screen" onClickCapture={(event) => {
      // A plain link opens only with Ctrl (or Cmd) held.
      if (plainLinks && !event.ctrlKey && !event.metaKey && (event.target as HTMLElement).closest("a")) event.stopPropagation();
    }}>
      {isSearchOpen && (
        <div className="flex h-10 shrink-0 items-center gap-2 px-2">
          <input ref={field} autoFocus value={searchText} data-testid="quickpaste-search" aria-label={t("Find in history")}
            placeholder={`${t("Find in history")}...`} onChange={(event) => setQuickState({ searchText: event.target.value })}
            className="h-8 flex-1 rounded-md border border-slate-300 bg-white px-2 text-sm outline-none focus:border-blue-400 dark:border-slate-600 dark:bg-slate-800" />
          {isSearchActive && (
            <button type="button" data-testid="found-pill" title={t("Clear found results")}
              onClick={() => { setQuickState({ searchText: "" }); field.current?.focus(); }}
              className="rounded-full bg-slate-200 px-3 py-0.5 text-xs dark:bg-slate-700">
              {foundList.length === 0 ? <Text ns="history" k="Nothing found" /> : <>{foundCount(foundList.length)} <Text ns="history" k="found" /></>}
            </button>
          )}
        </div>
      )}
      {showPinned && !isPinnedOpen && !wasPinnedOpened && (
        <button type="button" title={t("View pinned history")} data-testid="pinned-button" className="mx-auto my-1 rounded-full bg-slate-200 px-3 py-0.5 text-xs dark:bg-slate-700"
          onClick={() => setQuickState({ isPinnedOpen: true, historyIndex: -1, pinnedIndex: 0 })}>
          <Text ns="pinned" k="{{count}} Pinned" values={{ count: pinnedList.length }} />
        </button>
      )}
      {showPinned && isPinnedOpen && <PinnedRows pinned={pinnedList} onChoose={choose} />}
      <div className="relative min-h-0 flex-1">
        {firstVisible > SCROLL_TOP_FROM && firstVisibleEntry && (
          <button type="button" title={t("Scroll to Top")} onClick={() => { scrollToTopHistoryList(true); setQuickState({ isKeyboardNavigation: false }); }}
            className="absolute top-1 left-1/2 z-10 -translate-x-1/2 rounded-full bg-slate-700/90 px-3 py-0.5 text-xs text-white shadow">
            {firstVisibleEntry.timeAgo}
          </button>
        )}
        {!isSearchActive && loaded && shown.length === 0
          ? <div className="p-6 text-center text-sm text-slate-400" data-testid="no-history"><Text ns="history" k="No Clipboard History" /></div>
          : <QuickList list={list} term={isSearchActive ? debounced : ""} scrollRequest={scrollRequest} onNearEnd={searchText ? undefined : nearEnd}
            onFirstVisible={setFirstVisible} onChoose={choose} onSelect={select} />}
      </div>
    </div>
  );
}
