// Whether an element is in or near the window. Cards far from it take no
// part in dragging: with hundreds of cards on a tab, every registered drop
// target is measured when a drag starts and tested on each pointer step.
import { useEffect, useState } from "react";

// Cards this far outside the window still count as near, so that a drag
// reaches them before they scroll in.
export const NEAR_MARGIN = "300px";

let observer: IntersectionObserver | null = null;
const watchers = new Map<Element, (near: boolean) => void>();

function sharedObserver(): IntersectionObserver | null {
  if (typeof IntersectionObserver === "undefined") return null;
  observer ??= new IntersectionObserver((entries) => {
    for (const entry of entries) watchers.get(entry.target)?.(entry.isIntersecting);
  }, { rootMargin: NEAR_MARGIN });
  return observer;
}

// True while `element` is within the margin of the window (always true where
// the page cannot tell); false until it was first seen.
export function useNearView(element: Element | null): boolean {
  const [near, setNear] = useState(() => typeof IntersectionObserver === "undefined");
  useEffect(() => {
    const shared = sharedObserver();
    if (!element || !shared) return;
    watchers.set(element, setNear);
    shared.observe(element);
    return () => {
      shared.unobserve(element);
      watchers.delete(element);
    };
  }, [element]);
  return near;
}
