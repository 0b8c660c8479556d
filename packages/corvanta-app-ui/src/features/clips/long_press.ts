// A press held a second on a clip card, moving less than 10 px, puts the
// card's board into organize mode; the click that ends such a press does
// nothing else.
import { useCallback, useEffect, useRef } from "react";

export const ORGANIZE_PRESS_MS = 1000;
export const PRESS_SLOP_PX = 10;

export interface LongPress {
  onPointerDown: (event: React.PointerEvent) => void;
  // True once for the click that ended a long press.
  takeClick: () => boolean;
}

export function useLongPress(enabled: boolean, onLongPress: () => void): LongPress {
  const stopWatching = useRef<(() => void) | null>(null);
  const fired = useRef(false);
  const latest = useRef(onLongPress);
  useEffect(() => { latest.current = onLongPress; });
  useEffect(() => () => stopWatching.current?.(), []);
  const onPointerDown = useCallback((event: React.PointerEvent) => {
    stopWatching.current?.();
    if (!enabled || event.button !== 0) return;
    const start = { x: event.clientX, y: event.clientY };
    const timer = setTimeout(() => { stop(); fired.current = true; latest.current(); }, ORGANIZE_PRESS_MS);
    const move = (moved: PointerEvent) => { if (Math.hypot(moved.clientX - start.x, moved.clientY - start.y) >= PRESS_SLOP_PX) stop(); };
    function stop() {
      clearTimeout(timer);
      window.removeEventListener("pointermove", move);
      window.removeEventListener("pointerup", stop);
      window.removeEventListener("pointercancel", stop);
      stopWatching.current = null;
    }
    window.addEventListener("pointermove", move);
    window.addEventListener("pointerup", stop);
    window.addEventListener("pointercancel", stop);
    stopWatching.current = stop;
  }, [enabled]);
  const takeClick = useCallback(() => {
    const was = fired.current;
    fired.current = false;
    return was;
  }, []);
  return { onPointerDown, takeClick };
}
