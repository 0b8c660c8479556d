// The hidden title bar: an overlay shown when the pointer reaches the top
// edge, and window moves by dragging empty space in the history route.
import { useEffect, useRef, useState, type RefObject } from "react";
import { startDragging } from "../../bridge";
import { currentPath } from "../../state/navigation";
import { barMove, barZone } from "./rules";

export const SHOW_AFTER_MS = 150;
export const HIDE_AFTER_LEAVE_MS = 600;
export const DRAG_AFTER_PX = 4;
export const HIDDEN_CLASS = "title-bar-hidden";

// Open menus, expanded controls and focused inputs keep the bar shown.
function barIsBusy(bar: HTMLElement | null): boolean {
  if (!bar) return false;
  const focusedInput = document.activeElement instanceof HTMLInputElement && bar.contains(document.activeElement);
  return focusedInput || bar.querySelector("[data-state=open],[aria-expanded=true]") !== null;
}

const NOT_EMPTY = "button,a,input,textarea,select,[role],[contenteditable],[data-index],[data-drag-region],img,[data-panel-resize-handle-id],.history-item";

const DEFAULT_CURSORS = new Set(["", "auto", "default"]);

// Empty space: no control, entry, image, link or field, the default cursor
// and no text of its own.
export function isEmptySpace(element: HTMLElement): boolean {
  if (element.closest(NOT_EMPTY)) return false;
  const ownText = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent?.trim());
  return !ownText && DEFAULT_CURSORS.has(getComputedStyle(element).cursor);
}

function useDragEmptySpace(active: boolean) {
  useEffect(() => {
    if (!active) return;
    let start: { x: number; y: number } | null = null;
    const down = (event: PointerEvent) => {
      const target = event.target as HTMLElement;
      start = event.button === 0 && currentPath().startsWith("/history") && (window.getSelection()?.toString() ?? "") === "" && isEmptySpace(target)
        ? { x: event.clientX, y: event.clientY } : null;
    };
    const move = (event: PointerEvent) => {
      if (!start || Math.hypot(event.clientX - start.x, event.clientY - start.y) < DRAG_AFTER_PX) return;
      start = null;
      startDragging().catch(() => {});
    };
    const up = () => { start = null; };
    window.addEventListener("pointerdown", down);
    window.addEventListener("pointermove", move);
    window.addEventListener("pointerup", up);
    return () => {
      window.removeEventListener("pointerdown", down);
      window.removeEventListener("pointermove", move);
      window.removeEventListener("pointerup", up);
    };
  }, [active]);
}

export function useHiddenBar(active: boolean, bar: RefObject<HTMLElement | null>): boolean {
  const [shown, setShown] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useDragEmptySpace(active);
  useEffect(() => {
    document.documentElement.classList.toggle(HIDDEN_CLASS, active);
    if (!active) return;
    const later = (value: boolean, ms: number) => {
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setShown(value), ms);
    };
    const move = (event: PointerEvent) => {
      const decision = barMove(barZone(event.clientY), event.buttons !== 0, barIsBusy(bar.current));
      if (decision === "show") later(true, SHOW_AFTER_MS);
      else if (decision === "hide") { clearTimeout(timer.current); setShown(false); }
    };
    const touch = (event: PointerEvent) => {
      if (event.pointerType !== "touch") return;
      const zone = barZone(event.clientY);
      if (zone === "edge") setShown(true);
      else if (zone === "outside") setShown(false);
    };
    const leave = () => { if (!barIsBusy(bar.current)) later(false, HIDE_AFTER_LEAVE_MS); };
    const focus = (event: FocusEvent) => { if (bar.current?.contains(event.target as Node)) setShown(true); };
    window.addEventListener("pointermove", move);
    window.addEventListener("pointerdown", touch);
    document.documentElement.addEventListener("mouseleave", leave);
    window.addEventListener("focusin", focus);
    return () => {
      clearTimeout(timer.current);
      document.documentElement.classList.remove(HIDDEN_CLASS);
      window.removeEventListener("pointermove", move);
      window.removeEventListener("pointerdown", touch);
      document.documentElement.removeEventListener("mouseleave", leave);
      window.removeEventListener("focusin", focus);
    };
  }, [active, bar]);
  return active && shown;
}
