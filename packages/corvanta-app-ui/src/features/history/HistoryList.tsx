// The virtualised list: 10 rows beyond the visible ones, 60 px until a row
// reports its height, more entries asked within 10 rows of the end.
import { memo, useEffect, useRef } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import { usePage } from "../../state/page_state";
import type { HistoryEntry } from "../../entities/history/entries";
import { HistoryEntryRow } from "./HistoryEntryRow";
import { historyState, onScrollToTop, useHistory } from "../../entities/history/store";

export const OVERSCAN = 10;
export const ESTIMATE_PX = 60;
export const LOAD_WITHIN = 10;
const DIGIT_ROWS = 10;
const FRESH_MS = 60_000;

interface ListProps {
  list: HistoryEntry[];
  term: string;
  onNearEnd?: () => void;
  onMenu: (entry: HistoryEntry, x: number, y: number) => void;
  onFirstVisible: (index: number) => void;
}

// The rendered rows stand in the flow between two spacers, so a row that
// changes its height (the old top row losing its time heading when a copy
// arrives) moves the rows below it in the same layout. Placed one by one
// from their measured heights, they would stand at their old places for a
// frame until the row's new height came back from the resize observer, and
// a second layout and paint would follow every copy.
function HistoryListView({ list, term, onNearEnd, onMenu, onFirstVisible }: ListProps) {
  const scroller = useRef<HTMLDivElement>(null);
  // oxlint-disable-next-line react/incompatible-library
  const virtualizer = useVirtualizer({
    count: list.length + (onNearEnd ? 1 : 0),
    getScrollElement: () => scroller.current,
    estimateSize: () => ESTIMATE_PX,
    overscan: OVERSCAN,
    // Rows paint in the first frame, before the scroller is measured.
    initialRect: { width: 0, height: 800 },
    getItemKey: (index) => list[index]?.historyId ?? `loader-${index}`,
    // A row's height comes from the resize observer, which reports it right
    // after the layout; read at once when the row is added, it would force a
    // layout in the middle of the commit and draw the list again at once.
    measureElement: (element, entry, instance) => {
      const box = entry?.borderBoxSize?.[0];
      if (box) return Math.round(box.blockSize);
      if (entry) return Math.round(element.getBoundingClientRect().height);
      return instance.itemSizeCache.get(instance.options.getItemKey(instance.indexFromElement(element))) ?? ESTIMATE_PX;
    },
  });
  const isCtrlHeld = usePage((state) => state.isCtrlHeld);
  // While entries are carried the list holds still (the wheel does not move it);
  // hiding its overflow instead would take its scroll bar and reflow every row.
  const dragging = useHistory((state) => state.draggingId !== null);
  useEffect(() => {
    const element = scroller.current;
    if (!dragging || !element) return;
    const hold = (event: WheelEvent) => event.preventDefault();
    element.addEventListener("wheel", hold, { passive: false });
    return () => element.removeEventListener("wheel", hold);
  }, [dragging]);
  const items = virtualizer.getVirtualItems();
  const last = items[items.length - 1]?.index ?? 0;
  const first = items.find((item) => item.start >= (scroller.current?.scrollTop ?? 0))?.index ?? 0;
  useEffect(() => { if (onNearEnd && list.length > 0 && last >= list.length - LOAD_WITHIN) onNearEnd(); }, [last, list.length, onNearEnd]);
  useEffect(() => onFirstVisible(first), [first, onFirstVisible]);
  // At the top already (as after most copies), there is nothing to scroll.
  useEffect(() => onScrollToTop(() => { if ((scroller.current?.scrollTop ?? 0) !== 0) virtualizer.scrollToIndex(0); }), [virtualizer]);
  const keyboardId = useRef<string | null>(null);
  useEffect(() => {
    const at = list.findIndex((entry) => entry.historyId === historyState().keyboardId);
    if (at >= 0 && historyState().keyboardId !== keyboardId.current) virtualizer.scrollToIndex(at, { align: "auto" });
    keyboardId.current = historyState().keyboardId;
  });
  const above = items[0]?.start ?? 0;
  const below = Math.max(0, virtualizer.getTotalSize() - (items[items.length - 1]?.end ?? 0));
  // Strict containment: the scroller's size never depends on its rows, so a
  // capture that changes the rows' total height repaints the list alone, not
  // the whole window around it.
  return (
    <div ref={scroller} className="h-full overflow-auto [contain:strict]" data-history-list id="history-list_tour" data-testid="history-list">
      <div style={{ paddingTop: above, paddingBottom: below }}>
        {items.map((item) => {
          const entry = list[item.index];
          return (
            <div key={item.key} data-index={item.index} ref={virtualizer.measureElement}>
              {entry ? <HistoryEntryRow entry={entry} term={term} onMenu={onMenu} fresh={item.index === 0 && Date.now() - entry.updatedAt < FRESH_MS}
                digit={isCtrlHeld && item.index < DIGIT_ROWS ? (item.index + 1) % 10 : undefined} /> : <div className="h-4" />}
            </div>
          );
        })}
      </div>
    </div>
  );
}

export const HistoryList = memo(HistoryListView);
