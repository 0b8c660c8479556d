// `HistoryPanel`: search, pinned section or result pill, the list with its
// pills, the foot bar, and the page's history keys.
import { lazy, Suspense, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { pageKind } from "../../bridge/page_kind";
import { Text, type TextKey } from "../../i18n/Text";
import { useSettings } from "../../state/settings";
import { useUi } from "../../state/ui_store";
import { useSignal } from "../../state/signal_store";
import type { HistoryEntry } from "../../entities/history/entries";
import { LEAVE_MS, useAutoHide } from "./auto_hide";
import { DragPreview } from "./DragPreview";
import { DisplayExtrasContext } from "./display_extras";
import { useLoadedDisplayExtras } from "./load_display_extras";
import { FootBar } from "./FootBar";
import { HistoryList } from "./HistoryList";
import { handleHistoryKey } from "./keys";
import { PinnedSection, sortPinned } from "./PinnedSection";
import { fetchNextClipboardHistoryPage, useFoundHistory, useHistoryPages, usePinned } from "../../entities/history/queries";
import { SearchBar } from "./SearchBar";
import { StatusPills } from "./StatusPills";
import { clearSearch, clipboardHistoryStore, historyState, setHistoryState, shownList, useHistory, useShownEntry } from "../../entities/history/store";
import { useTranslation } from "react-i18next";

// The result pill: "100+" at the search command's cap.
export function foundLabel(count: number): { count: string; text: TextKey<"history"> } {
  if (count === 0) return { count: "", text: "Nothing found" };
  return { count: count >= 100 ? "100+" : String(count), text: "found" };
}

function FoundPill({ count, onClear }: { count: number; onClear: () => void }) {
  const { t } = useTranslation("history");
  const label = foundLabel(count);
  return (
    <button type="button" title={t("Clear found results and filters")} data-testid="found-pill" onClick={onClear}
      className="mx-auto mb-1 block rounded-full bg-slate-200 px-3 py-0.5 text-xs dark:bg-slate-700">
      {label.count && `${label.count} `}<Text ns="history" k={label.text} />
    </button>
  );
}

const NO_ENTRIES: HistoryEntry[] = [];

// Menus and the large view load on first use.
const EntryMenu = lazy(() => import("./EntryMenu").then((module) => ({ default: module.EntryMenu })));
const LargeView = lazy(() => import("./LargeView").then((module) => ({ default: module.LargeView })));

type MenuAt = { entry: HistoryEntry; x: number; y: number } | null;

interface ListAreaProps {
  isSearchActive: boolean;
  term: string;
  onMenu: (entry: HistoryEntry, x: number, y: number) => void;
  onFirstVisible: (index: number) => void;
}

// The list or the empty-history note: the one part of the panel that draws
// again when a capture changes the list.
function ListArea({ isSearchActive, term, onMenu, onFirstVisible }: ListAreaProps) {
  const pages = useHistoryPages();
  const autoUpdate = useSettings((state) => state.isHistoryAutoUpdateOnCaputureEnabled);
  const list = useHistory((state) => shownList(state, isSearchActive));
  const empty = useHistory((state) => !isSearchActive && state.isFirstPageLoaded && state.clipboardHistory.length === 0);
  // The latest pages for the loader, which stays the same function so that
  // new pages alone do not draw the list again; set before the list's
  // effects ask for more.
  const latest = useRef(pages);
  useLayoutEffect(() => { latest.current = pages; });
  const nearEnd = useCallback(() => fetchNextClipboardHistoryPage(latest.current, autoUpdate), [autoUpdate]);
  if (empty) return <div className="p-6 text-center text-sm text-slate-400" data-testid="no-history"><Text ns="history" k="No Clipboard History" /></div>;
  return <HistoryList list={list} term={term} onNearEnd={term ? undefined : nearEnd} onMenu={onMenu} onFirstVisible={onFirstVisible} />;
}

export function HistoryPanel() {
  const pinned = usePinned();
  const found = useFoundHistory();
  const foundCount = useHistory((state) => state.foundClipboardHistory.length);
  const debounced = useHistory((state) => state.debouncedText);
  const [menu, setMenu] = useState<MenuAt>(null);
  const largeViewId = useSignal("showLargeViewHistoryId");
  const [firstVisible, setFirstVisible] = useState(0);
  const panel = useRef<HTMLDivElement>(null);
  const isSearchActive = found.isActive;
  const term = isSearchActive ? debounced : "";
  // In the order the pinned section shows them: the keys count in it too.
  const pinnedList = useMemo(() => (pinned.data ? sortPinned(pinned.data) : NO_ENTRIES), [pinned.data]);
  const searchText = useHistory((state) => state.searchText);
  const footHeld = useHistory((state) => state.draggingId !== null || state.selectedIds.length > 0 || state.armedDelete !== "");
  const [footMenuOpen, setFootMenuOpen] = useState(false);
  const [searchFocused, setSearchFocused] = useState(false);
  const footShown = useAutoHide(useSettings((state) => state.isBottomBarHidden), "bottom", panel, footHeld || footMenuOpen);
  const searchShown = useAutoHide(useSettings((state) => state.isHistorySearchHidden), "top", panel,
    searchFocused || searchText !== "" || isSearchActive, undefined, LEAVE_MS);

  const focusSearch = useCallback((append?: string) => {
    const input = panel.current?.querySelector<HTMLInputElement>("[data-testid=history-search]");
    if (append) setHistoryState({ searchText: historyState().searchText + append });
    input?.focus();
  }, []);
  const openMenu = useCallback((entry: HistoryEntry, x: number, y: number) => {
    setMenu({ entry, x, y });
    setHistoryState({ menuId: entry.historyId });
  }, []);
  const closeMenu = useCallback(() => { setMenu(null); setHistoryState({ menuId: null }); }, []);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const context = { isSearchActive, pinned: pinnedList, focusSearch, isMenuOpen: () => historyState().menuId !== null, openMenu };
      if (handleHistoryKey(event, context)) event.preventDefault();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [isSearchActive, pinnedList, focusSearch, openMenu]);
  // The highlighter and the link previews load with the first row that needs them; rows do not wait.
  const extras = useLoadedDisplayExtras();
  // Copy or paste while the search holds text: clear it when the text is unchanged.
  useEffect(() => rememberSearchOnAction(), []);
  // A new search text starts the keyboard selection afresh.
  // oxlint-disable-next-line react/exhaustive-effect-dependencies
  useEffect(() => { setHistoryState({ keyboardId: null, pinnedIndex: -1 }); }, [debounced]);

  const dragged = useShownEntry(useHistory((state) => state.draggingId?.replace(/::pinned$/, "") ?? null), isSearchActive, pinnedList);
  const inLargeView = useShownEntry(largeViewId, isSearchActive, pinnedList);
  const panelSize = useUi((state) => state.panelSize);
  const [width, setWidth] = useState(400);
  useEffect(() => {
    const element = panel.current;
    if (!element || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => setWidth(element.offsetWidth));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  const narrow = width < panelSize;
  return (
    <DisplayExtrasContext value={extras}>
    <div ref={panel} id="side-panel_tour" className="relative flex h-full min-h-0 flex-col" data-testid="history-panel">
      <div data-testid="search-bar-slot" data-shown={searchShown} className={`overflow-hidden transition-[max-height] duration-200 ${searchShown ? "max-h-24" : "max-h-0"}`}>
      <SearchBar pinZone={pinnedList.length === 0} onFocusChange={setSearchFocused} onArrowDown={() => setHistoryState({ focusArea: "history", keyboardId: historyState().foundClipboardHistory[0]?.historyId ?? shownList(historyState(), isSearchActive)[0]?.historyId ?? null })} />
      </div>
      {isSearchActive ? <FoundPill count={foundCount} onClear={() => { clearSearch(); focusSearch(); }} />
        : <PinnedSection pinned={pinnedList} onMenu={openMenu} />}
      <div className="relative min-h-0 flex-1">
        <StatusPills isSearchActive={isSearchActive} firstVisibleIndex={firstVisible} />
        <ListArea isSearchActive={isSearchActive} term={term} onMenu={openMenu} onFirstVisible={setFirstVisible} />
      </div>
      <div data-testid="foot-bar-slot" data-shown={footShown} className={`overflow-hidden transition-[max-height] duration-200 ${footShown ? "max-h-16" : "max-h-0"}`}>
        <FootBar isHistoryWindow={pageKind() === "history"} narrow={narrow} focusSearch={() => focusSearch()} onMenuChange={setFootMenuOpen} />
      </div>
      <DragPreview entry={dragged} />
      <Suspense fallback={null}>
        {menu && <EntryMenu entry={menu.entry} x={menu.x} y={menu.y} onClose={closeMenu} />}
        {inLargeView && <LargeView entries={[inLargeView]} onMenu={openMenu} />}
      </Suspense>
    </div>
    </DisplayExtrasContext>
  );
}

function rememberSearchOnAction(): () => void {
  let remembered: string | null = null;
  let previous = historyState();
  const unsubscribe = clipboardHistoryStore.subscribe((state) => {
    const started = (state.copiedItem && !previous.copiedItem) || (state.pastedItem && !previous.pastedItem)
      || (state.specialCopiedItem && !previous.specialCopiedItem) || (state.specialPastedItem && !previous.specialPastedItem);
    if (started && state.searchText) remembered = state.searchText;
    const finished = (!state.copiedItem && previous.copiedItem) || state.specialDoneCount !== previous.specialDoneCount
      || (!state.pastedItem && previous.pastedItem);
    previous = state;
    if (finished && remembered !== null) {
      if (state.searchText === remembered) {
        clearSearch();
        (document.activeElement as HTMLElement | null)?.blur();
      }
      remembered = null;
    }
  });
  return unsubscribe;
}
