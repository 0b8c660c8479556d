// While history entries are carried, the scroll area under the pointer (the
// boards, the page) scrolls when the pointer nears its top or bottom edge,
// faster the nearer it comes. The history list itself holds still.
export const EDGE_PX = 48;
export const MAX_STEP_PX = 20;

// Pixels to scroll in one frame for a pointer at `y` over an area from `top` to `bottom`.
export function edgeStep(y: number, top: number, bottom: number): number {
  const edge = Math.min(EDGE_PX, (bottom - top) / 4);
  if (edge <= 0) return 0;
  if (y < top + edge) return -Math.ceil((MAX_STEP_PX * Math.min(edge, top + edge - y)) / edge);
  if (y > bottom - edge) return Math.ceil((MAX_STEP_PX * Math.min(edge, y - (bottom - edge))) / edge);
  return 0;
}

function scrollAreaAt(x: number, y: number): HTMLElement | null {
  let element = document.elementFromPoint(x, y);
  if (element?.closest("[data-history-list]")) return null;
  for (; element && element !== document.body; element = element.parentElement) {
    if (!(element instanceof HTMLElement) || element.scrollHeight <= element.clientHeight) continue;
    if (/auto|scroll/.test(getComputedStyle(element).overflowY)) return element;
  }
  return document.scrollingElement instanceof HTMLElement && document.scrollingElement.scrollHeight > document.scrollingElement.clientHeight
    ? document.scrollingElement : null;
}

export interface EdgeScroll {
  move(x: number, y: number): void;
  stop(): void;
}

// Runs a frame loop only while the pointer rests in an edge zone;
// `onScrolled` lets the caller find the target now under the pointer.
export function startEdgeScroll(onScrolled: () => void): EdgeScroll {
  let point: { x: number; y: number } | null = null;
  let frame = 0;
  const step = () => {
    frame = 0;
    if (!point) return;
    const area = scrollAreaAt(point.x, point.y);
    if (!area) return;
    const box = area === document.scrollingElement ? { top: 0, bottom: window.innerHeight } : area.getBoundingClientRect();
    const by = edgeStep(point.y, box.top, box.bottom);
    if (by === 0) return;
    const before = area.scrollTop;
    area.scrollTop += by;
    if (area.scrollTop === before) return;
    onScrolled();
    frame = requestAnimationFrame(step);
  };
  return {
    move(x, y) {
      point = { x, y };
      if (!frame) frame = requestAnimationFrame(step);
    },
    stop() {
      point = null;
      if (frame) cancelAnimationFrame(frame);
      frame = 0;
    },
  };
}
