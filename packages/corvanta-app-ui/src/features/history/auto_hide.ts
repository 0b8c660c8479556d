// Bars that slide out of the way: the foot bar (and, when asked, the search
// bar) comes back when the pointer rests at its edge of the panel and goes
// again when the pointer moves away or leaves the window. A bar held shown
// (a focused field, an open menu) may keep a grace time after the hold ends.
import { useEffect, useRef, useState, type RefObject } from "react";

export type Zone = "outside" | "bar" | "edge";
export type Edge = "top" | "bottom";

export const REST_MS = 150;
export const LEAVE_MS = 600;
const SIDE_SLACK_PX = 12;
const FOOT_BAR_PX = 48;
const FOOT_EDGE_PX = 10;
const SEARCH_OFFSET_PX = 16;
const SEARCH_BAR_PX = 68;

interface Box { left: number; right: number; top: number; bottom: number }

// Where the pointer is for the bar at the panel's bottom or top.
export function zoneOf(edge: Edge, x: number, y: number, panel: Box, barHeight = SEARCH_BAR_PX): Zone {
  if (x < panel.left - SIDE_SLACK_PX || x > panel.right + SIDE_SLACK_PX) return "outside";
  if (edge === "bottom") {
    const distance = panel.bottom - y;
    if (distance > FOOT_BAR_PX) return "outside";
    return distance >= FOOT_EDGE_PX ? "bar" : "edge";
  }
  const distance = y - (panel.top - SEARCH_OFFSET_PX);
  if (distance > barHeight) return "outside";
  return distance > SEARCH_OFFSET_PX ? "bar" : "edge";
}

// The bar's shown state as the pointer moves; `held` keeps it shown, and
// `graceMs` after the hold ends (longer while a mouse button is down, so that
// a click that ends the hold lands where it was aimed).
export function useAutoHide(enabled: boolean, edge: Edge, panel: RefObject<HTMLElement | null>, held: boolean, barHeight?: number, graceMs = 0): boolean {
  const [revealed, setRevealed] = useState(false);
  const grace = useGrace(enabled && graceMs > 0, held, graceMs);
  const rest = useRef<ReturnType<typeof setTimeout> | null>(null);
  const leave = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => {
    if (!enabled) return;
    const clear = (timer: typeof rest) => { if (timer.current) clearTimeout(timer.current); timer.current = null; };
    const onMove = (event: PointerEvent) => {
      clear(leave);
      const box = panel.current?.getBoundingClientRect();
      const zone = box ? zoneOf(edge, event.clientX, event.clientY, box, barHeight) : "outside";
      if (zone === "outside") { clear(rest); setRevealed(false); return; }
      if (zone === "bar") clear(rest);
      else if (!rest.current) rest.current = setTimeout(() => { rest.current = null; setRevealed(true); }, REST_MS);
    };
    const onLeave = () => { clear(rest); leave.current = setTimeout(() => setRevealed(false), LEAVE_MS); };
    window.addEventListener("pointermove", onMove);
    document.documentElement.addEventListener("mouseleave", onLeave);
    return () => {
      clear(rest);
      clear(leave);
      window.removeEventListener("pointermove", onMove);
      document.documentElement.removeEventListener("mouseleave", onLeave);
    };
  }, [enabled, edge, panel, barHeight]);
  return !enabled || held || grace || revealed;
}

// True while `held`, and `ms` after it ends, or until the mouse button then held is let go.
function useGrace(enabled: boolean, held: boolean, ms: number): boolean {
  const [inGrace, setInGrace] = useState(false);
  const [wasHeld, setWasHeld] = useState(held);
  // The hold ending starts the grace in the same render.
  if (held !== wasHeld) {
    setWasHeld(held);
    if (!held) setInGrace(true);
  }
  const pressed = useRef(false);
  useEffect(() => {
    if (!enabled) return;
    const down = () => { pressed.current = true; };
    const up = () => { pressed.current = false; };
    window.addEventListener("pointerdown", down, true);
    window.addEventListener("pointerup", up, true);
    window.addEventListener("pointercancel", up, true);
    return () => {
      window.removeEventListener("pointerdown", down, true);
      window.removeEventListener("pointerup", up, true);
      window.removeEventListener("pointercancel", up, true);
    };
  }, [enabled]);
  useEffect(() => {
    if (!enabled || held || !inGrace) return;
    const end = () => setInGrace(false);
    const afterRelease = () => { window.removeEventListener("pointerup", afterRelease); end(); };
    const timer = setTimeout(() => {
      if (pressed.current) window.addEventListener("pointerup", afterRelease);
      else end();
    }, ms);
    return () => {
      clearTimeout(timer);
      window.removeEventListener("pointerup", afterRelease);
    };
  }, [enabled, held, inGrace, ms]);
  return enabled && inGrace;
}
