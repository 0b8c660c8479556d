// The virtualised list: 10 rows beyond the visible ones, 60 px until a row
// reports its height, more entries asked within 10 rows of the end.
import { useCallback, useEffect, useRef } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import type { HistoryEntry } from "./entries";
import { HistoryEntryRow } from "./HistoryEntryRow";
import { historyState, onScrollToTop } from "./store";

export const OVERSCAN = 10;
export const ESTIMATE_PX = 60;
export const LOAD_WITHIN = 10;

interface ListProps {
  list: HistoryEntry[];
  term: string;
  onNearEnd?: () => void;
  onMenu: (entry: HistoryEntry, x: number, y: number) => void;
  onFirstVisible: (index: number) => void;
}

export function HistoryList({ list, term, onNearEnd, onMenu, onFirstVisible }: ListProps) {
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
  });
  const items = virtualizer.getVirtualItems();
  const last = items[items.length - 1]?.index ?? 0;
  const first = items.find((item) => item.start >= (scroller.current?.scrollTop ?? 0))?.index ?? 0;
  useEffect(() => { if (onNearEnd && list.length > 0 && last >= list.length - LOAD_WITHIN) onNearEnd(); }, [last, list.length, onNearEnd]);
  useEffect(() => onFirstVisible(first), [first, onFirstVisible]);
  useEffect(() => onScrollToTop(() => virtualizer.scrollToIndex(0)), [virtualizer]);
  const keyboardId = useRef<string | null>(null);
  useEffect(() => {
    const at = list.findIndex((entry) => entry.historyId === historyState().keyboardId);
    if (at >= 0 && historyState().keyboardId !== keyboardId.current) virtualizer.scrollToIndex(at, { align: "auto" });
    keyboardId.current = historyState().keyboardId;
  });
  const onHeight = useCallback((index: number, height: number) => {
    const element = scroller.current?.querySelector(`[data-row-index="${index}"]`);
    if (element) virtualizer.measureElement(element);
    void height;
  }, [virtualizer]);
  // Strict containment: the scroller's size never depends on its rows, so a
  // capture that changes the rows' total height repaints the list alone, not
  // the whole window around it.
  return (
    <div ref={scroller} className="h-full overflow-auto [contain:strict]" data-history-list id="history-list_tour" data-testid="history-list">
      <div style={{ height: virtualizer.getTotalSize(), position: "relative" }}>
        {items.map((item) => {
          const entry = list[item.index];
          return (
            <div key={item.key} data-index={item.index} data-row-index={item.index} ref={virtualizer.measureElement}
              style={{ position: "absolute", top: 0, left: 0, right: 0, transform: `translateY(${item.start}px)` }}>
              {entry ? <HistoryEntryRow entry={entry} index={item.index} term={term} onMenu={onMenu} onHeight={onHeight} /> : <div className="h-4" />}
            </div>
          );
        })}
      </div>
    </div>
  );
}
