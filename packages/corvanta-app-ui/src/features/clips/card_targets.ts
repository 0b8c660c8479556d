// The cards a dashboard drag can be dropped on. Cards are not registered
// with the drag library as drop targets: each of those draws again on every
// change of the target, and a tab shows hundreds of cards. The dashboard's
// hit test (`collisions` in drag_drop.ts) measures the cards listed here
// instead, and a change of target draws only the two cards concerned.
import { createContext, useContext, useLayoutEffect, useState, useSyncExternalStore } from "react";
import { dashboard } from "../../entities/clips/store";

// Cards near the window (or dragged), by clip id.
export const cardTargets = new Map<string, HTMLElement>();

// Provided by the dashboard: cards drawn elsewhere (the search results) are
// no targets of its drags.
export const CardTargets = createContext(false);

// The cards shown for each clip (a board's card, the large view's), told
// when the drag comes over them or leaves.
const watchers = new Map<string, Set<(over: boolean) => void>>();
let overClipId: string | null = null;

export function setOverClip(clipId: string | null) {
  if (clipId === overClipId) return;
  const was = overClipId;
  overClipId = clipId;
  if (was !== null) watchers.get(was)?.forEach((tell) => tell(false));
  if (clipId !== null) watchers.get(clipId)?.forEach((tell) => tell(true));
}

// Lists the card while `listed`; answers whether the drag is over it.
export function useCardTarget(clipId: string, element: HTMLElement | null, listed: boolean): boolean {
  const inDashboard = useContext(CardTargets);
  const [over, setOver] = useState(() => inDashboard && overClipId === clipId);
  useLayoutEffect(() => {
    if (!inDashboard || !listed || !element) return;
    cardTargets.set(clipId, element);
    return () => { if (cardTargets.get(clipId) === element) cardTargets.delete(clipId); };
  }, [inDashboard, listed, element, clipId]);
  useLayoutEffect(() => {
    if (!inDashboard) return;
    const mine = watchers.get(clipId) ?? new Set();
    watchers.set(clipId, mine.add(setOver));
    return () => {
      mine.delete(setOver);
      if (mine.size === 0) watchers.delete(clipId);
    };
  }, [inDashboard, clipId]);
  return over;
}

// While a card is dragged, the cards near the window let go of their drag
// bindings, each of which would draw again on every step of the drag. They do
// so a frame after the drag starts, and take them again a frame after it
// ends, so that neither frame also carries all of that.
let paused = false;
const pauseWatchers = new Set<() => void>();

export function followDragInNextFrame() {
  requestAnimationFrame(() => setTimeout(() => {
    const dragging = dashboard().draggingId !== null;
    if (paused === dragging) return;
    paused = dragging;
    pauseWatchers.forEach((tell) => tell());
  }));
}

const watchPause = (tell: () => void) => {
  pauseWatchers.add(tell);
  return () => { pauseWatchers.delete(tell); };
};

// Whether a card near the window lets go of its drag binding now.
export const useBindingPaused = (near: boolean) => useSyncExternalStore(watchPause, () => near && paused);
