// Dragging a track in the playlist: a press held 600 ms without moving more
// than 10 px picks the row up; releasing over another row drops it there.
export const HOLD_MS = 600;
export const HOLD_SLOP_PX = 10;

export interface RowDrag {
  press(index: number, x: number, y: number): void;
  move(x: number, y: number, overIndex: number | null): void;
  release(): void;
  cancel(): void;
}

export function createRowDrag(onPick: (index: number | null) => void, onDrop: (from: number, to: number) => void,
  timers: Pick<typeof globalThis, "setTimeout" | "clearTimeout"> = globalThis): RowDrag {
  let start: { index: number; x: number; y: number } | null = null;
  let picked: number | null = null;
  let over: number | null = null;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const reset = () => {
    timers.clearTimeout(timer);
    start = null;
    picked = null;
    over = null;
    onPick(null);
  };
  return {
    press(index, x, y) {
      reset();
      start = { index, x, y };
      timer = timers.setTimeout(() => {
        picked = index;
        onPick(index);
      }, HOLD_MS);
    },
    move(x, y, overIndex) {
      if (!start) return;
      if (picked === null && Math.hypot(x - start.x, y - start.y) > HOLD_SLOP_PX) return reset();
      if (picked !== null && overIndex !== null) over = overIndex;
    },
    release() {
      const from = picked;
      const to = over;
      reset();
      if (from !== null && to !== null && from !== to) onDrop(from, to);
    },
    cancel: reset,
  };
}
