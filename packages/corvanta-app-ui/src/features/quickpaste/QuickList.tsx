// The quick-paste history list. The window is small and short-lived, so the
// list renders from the top and grows as the user scrolls, 10 rows beyond
// the visible ones, instead of carrying a virtualiser in the window's bundle;
// more entries are asked within 10 rows of the end.
import { useCallback, useEffect, useRef, useState } from "react";
import type { HistoryEntry } from "../../entities/history/entries";
import { onScrollToTop } from "../../entities/history/store";
import { QuickPasteRow } from "./QuickPasteRow";
import { quickScroll } from "./scroll_source";
import { quickState, useQuick } from "./store";

export const BEYOND_VISIBLE = 10;
const ROW_ESTIMATE_PX = 60;
const FIRST_ROWS = 20;

interface ListProps {
  list: HistoryEntry[];
  term: string;
  scrollRequest: number;
  onNearEnd?: () => void;
  onFirstVisible: (index: number) => void;
  onChoose: (id: string) => void;
  onSelect: (index: number) => void;
}

// The first row whose bottom is below the scrolled-off part.
function firstVisibleRow(scroller: HTMLElement): number {
  const rows = scroller.querySelectorAll<HTMLElement>("[data-index]");
  for (const row of rows) if (row.offsetTop + row.offsetHeight > scroller.scrollTop) return Number(row.dataset.index);
  return 0;
}

export function QuickList({ list, term, scrollRequest, onNearEnd, onFirstVisible, onChoose, onSelect }: ListProps) {
  const scroller = useRef<HTMLDivElement>(null);
  const selected = useQuick((state) => state.historyIndex);
  const [rendered, setRendered] = useState(FIRST_ROWS);
  // The selected row is always rendered, so keys can move past the rendered end.
  const shown = Math.min(list.length, Math.max(rendered, selected + 1 + BEYOND_VISIBLE));

  const follow = useCallback(() => {
    const element = scroller.current;
    if (!element) return;
    const visibleEnd = Math.ceil((element.scrollTop + element.clientHeight) / ROW_ESTIMATE_PX);
    setRendered((count) => Math.max(count, visibleEnd + BEYOND_VISIBLE));
    onFirstVisible(firstVisibleRow(element));
  }, [onFirstVisible]);
  useEffect(() => { if (onNearEnd && list.length > 0 && shown >= list.length - BEYOND_VISIBLE) onNearEnd(); }, [shown, list.length, onNearEnd]);
  useEffect(() => onScrollToTop(() => {
    quickScroll.pageScrolled();
    scroller.current?.scrollTo({ top: 0 });
  }), []);
  useEffect(() => {
    const release = () => quickScroll.pointer(false);
    window.addEventListener("pointerup", release);
    window.addEventListener("pointercancel", release);
    return () => {
      window.removeEventListener("pointerup", release);
      window.removeEventListener("pointercancel", release);
    };
  }, []);
  const handledRequest = useRef(0);
  useEffect(() => {
    if (scrollRequest === handledRequest.current) return;
    handledRequest.current = scrollRequest;
    quickScroll.pageScrolled();
    scroller.current?.querySelector(`[data-index="${quickState().historyIndex}"]`)?.scrollIntoView?.({ block: "nearest" });
  }, [scrollRequest]);
  return (
    <div ref={scroller} className="h-full overflow-auto" data-testid="quickpaste-list" role="listbox"
      onScroll={() => { quickScroll.scrolled(); follow(); }} onWheel={() => quickScroll.wheel()} onPointerDown={() => quickScroll.pointer(true)}>
      {list.slice(0, shown).map((entry, index) => (
        <div key={entry.historyId} data-index={index}>
          <QuickPasteRow entry={entry} index={index} term={term} isSelected={selected === index} isHistoryRow onChoose={onChoose} onSelect={onSelect} />
        </div>
      ))}
    </div>
  );
}
