// Marks the first frame that shows the page's frame, for start-up timing.
export const FIRST_FRAME_MARK = "corvanta:first-frame";

let marked = false;

export function markFirstFrame() {
  if (marked) return;
  marked = true;
  requestAnimationFrame(() => performance.mark(FIRST_FRAME_MARK));
}
