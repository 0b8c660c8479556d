// Items drawn only near the view of their scroll container: the board rows
// of a tab and the card chunks of a long board. The drawn items stand in the
// normal flow with spacers for the undrawn ones, so that the layouts of rows
// and cards (flex wrapping, grids, full-height rows) stay as they are.
import { defaultRangeExtractor, observeElementRect, useVirtualizer, type Virtualizer } from "@tanstack/react-virtual";
import { startTransition, useEffect, useState, type ReactNode } from "react";

interface FlowProps {
  count: number;
  scrollElement: HTMLElement | null;
  // Size of an item not measured yet, in px along the flow.
  estimate: number;
  itemKey: (index: number) => string;
  // Items drawn wherever the view is (the dragged, edited or keyboard-selected ones).
  keep: readonly number[];
  horizontal?: boolean;
  overscan?: number;
  itemClass?: string;
  children: (index: number) => ReactNode;
}

// A container not laid out (hidden, or a page without layout) counts as a
// window's size: it draws the first items rather than none.
function observeRect(instance: Virtualizer<HTMLElement, Element>, report: (rect: { width: number; height: number }) => void) {
  return observeElementRect(instance, (rect) => report(rect.width === 0 && rect.height === 0 ? { width: window.innerWidth, height: window.innerHeight } : rect));
}

export function VirtualFlow({ count, scrollElement, estimate, itemKey, keep, horizontal = false, overscan = 1, itemClass = "", children }: FlowProps) {
  // The first draw holds only the items in view, so that a large tab shows
  // at once; those around them follow as a transition, drawn in slices
  // between frames rather than holding up the next one.
  const [painted, setPainted] = useState(false);
  useEffect(() => {
    if (painted || count === 0) return;
    const frame = requestAnimationFrame(() => startTransition(() => setPainted(true)));
    return () => cancelAnimationFrame(frame);
  }, [painted, count]);
  // oxlint-disable-next-line react/incompatible-library
  const virtualizer = useVirtualizer({
    count, horizontal, overscan: painted ? overscan : 0,
    getScrollElement: () => scrollElement,
    estimateSize: () => estimate,
    getItemKey: itemKey,
    observeElementRect: observeRect,
    // A scroll (also the drag's own scrolling) redraws in the next task, not
    // inside its event: the item beyond the view covers the gap meanwhile.
    useFlushSync: false,
    rangeExtractor: (range) => {
      const drawn = defaultRangeExtractor(range);
      const more = keep.filter((index) => index >= 0 && index < count && !drawn.includes(index));
      return more.length > 0 ? [...drawn, ...more].toSorted((a, b) => a - b) : drawn;
    },
    // Sizes come from the resize observer once laid out: read when the item
    // is added, they would force a layout in the middle of the commit.
    measureElement: (element, entry, instance) => {
      const box = entry?.borderBoxSize?.[0];
      if (box) return Math.round(horizontal ? box.inlineSize : box.blockSize);
      if (entry) {
        const rect = element.getBoundingClientRect();
        return Math.round(horizontal ? rect.width : rect.height);
      }
      return instance.itemSizeCache.get(instance.options.getItemKey(instance.indexFromElement(element))) ?? estimate;
    },
  });
  const out: ReactNode[] = [];
  let end = 0;
  const spacer = (key: string, size: number) => (
    <div key={key} aria-hidden className="shrink-0" style={horizontal ? { width: size } : { height: size }} />
  );
  for (const item of virtualizer.getVirtualItems()) {
    if (item.start > end) out.push(spacer(`before:${item.key}`, item.start - end));
    out.push(<div key={item.key} data-index={item.index} ref={virtualizer.measureElement} className={itemClass}>{children(item.index)}</div>);
    end = Math.max(end, item.end);
  }
  const total = virtualizer.getTotalSize();
  if (total > end) out.push(spacer("after", total - end));
  return <>{out}</>;
}
