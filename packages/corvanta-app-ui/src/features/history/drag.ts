// Dragging history entries out of the list: a press held 300 ms without
// moving more than 10 px picks the entry (and the selection) up; dropping it
// pins, deletes, hands it to a board or fills a clip being edited. Targets
// are elements with `data-drop-target`: "history::pinnedzone", "trash",
// "{itemId}::dropzone", or a board's id.
import { call } from "../../bridge";
import { deleteHistory, pinHistory } from "./commands";
import { startEdgeScroll } from "./edge_scroll";
import { historyState, setHistoryState, type DragBox } from "../../entities/history/store";

export const HOLD_MS = 300;
export const HOLD_SLOP_PX = 10;
export const PIN_TARGET = "history::pinnedzone";
export const TRASH_TARGET = "trash";
const PINNED_SUFFIX = "::pinned";
const DROPZONE_SUFFIX = "::dropzone";

export type Drop =
  | { kind: "pin"; historyIds: string[] }
  | { kind: "delete"; historyIds: string[] }
  | { kind: "board"; boardId: string; historyIds: string[] }
  | { kind: "clip"; itemId: string; historyId: string }
  | { kind: "none" };

const bareId = (dragId: string) => dragId.replace(/::pinned$/, "");

// The distinct entries a drag carries: the selection plus the dragged entry.
export function carriedIds(dragId: string, selectedIds: string[]): string[] {
  return [...new Set([...selectedIds, bareId(dragId)])];
}

// The preview's badge: the selection when the dragged entry is in it, else one more.
export function carriedCount(dragId: string, selectedIds: string[]): number {
  return selectedIds.includes(bareId(dragId)) ? selectedIds.length : selectedIds.length + 1;
}

export function dropOutcome(dragId: string, selectedIds: string[], target: string | null): Drop {
  if (!target) return { kind: "none" };
  if (target === PIN_TARGET) {
    return dragId.endsWith(PINNED_SUFFIX) ? { kind: "none" } : { kind: "pin", historyIds: carriedIds(dragId, selectedIds) };
  }
  if (target === TRASH_TARGET) return { kind: "delete", historyIds: carriedIds(dragId, selectedIds) };
  if (target.endsWith(DROPZONE_SUFFIX)) return { kind: "clip", itemId: target.slice(0, -DROPZONE_SUFFIX.length), historyId: bareId(dragId) };
  return { kind: "board", boardId: target, historyIds: carriedIds(dragId, selectedIds) };
}

// Boards belong to the clips dashboard: it listens here and makes the clips.
type BoardListener = (boardId: string, historyIds: string[]) => void;
const boardListeners = new Set<BoardListener>();
export function onHistoryDroppedOnBoard(listener: BoardListener): () => void {
  boardListeners.add(listener);
  return () => boardListeners.delete(listener);
}

// A clip being edited offers "{itemId}::dropzone" and takes the entry's value.
export const clipDropTarget = (itemId: string) => `${itemId}${DROPZONE_SUFFIX}`;
type ClipListener = (itemId: string, historyId: string) => void;
const clipListeners = new Set<ClipListener>();
export function onHistoryDroppedOnClip(listener: ClipListener): () => void {
  clipListeners.add(listener);
  return () => clipListeners.delete(listener);
}

// Both drags (held and the browser's own) store the entry in the clip, then
// tell the open editor, which shows the value so a later Save keeps it.
export async function historyIntoClip(historyId: string, itemId: string): Promise<void> {
  try {
    const answer = await call("update_item_value_by_history_id", { historyId, itemId });
    if (answer !== "ok") throw new Error(String(answer));
    clipListeners.forEach((listener) => listener(itemId, historyId));
  } catch (error) {
    console.error("Failed to update the clip from history:", error);
  }
}

const resetDrag = () => setHistoryState({ draggingId: null, dropTarget: null, dragPoint: null, dragBox: null, dragEnd: null });
const resetAll = () => setHistoryState({ draggingId: null, dropTarget: null, dragPoint: null, dragBox: null, dragEnd: null, selectedIds: [], isMultiSelect: false });

export function runDrop(drop: Drop) {
  // The preview fades out over a target; elsewhere it slides back to its row.
  setHistoryState({ dragEnd: drop.kind === "none" ? "return" : "target" });
  switch (drop.kind) {
    case "pin":
      setTimeout(() => { resetAll(); void pinHistory(drop.historyIds, true); }, HOLD_MS);
      return;
    case "delete":
      void deleteHistory(drop.historyIds);
      setTimeout(resetAll, 600);
      return;
    case "board":
      boardListeners.forEach((listener) => listener(drop.boardId, drop.historyIds));
      setTimeout(resetAll, 400);
      return;
    case "clip":
      void historyIntoClip(drop.historyId, drop.itemId);
      setTimeout(resetDrag, HOLD_MS);
      return;
    case "none":
      setTimeout(resetDrag, HOLD_MS);
  }
}

function targetAt(x: number, y: number): string | null {
  const element = document.elementFromPoint(x, y)?.closest<HTMLElement>("[data-drop-target]");
  return element?.dataset.dropTarget ?? null;
}

// The row a press landed on (its card, also from the drag handle), for the preview.
function boxOf(start: { clientX: number; clientY: number; target?: EventTarget | null }): DragBox | null {
  const row = start.target instanceof Element ? start.target.closest("[data-history-row]") : null;
  if (!row) return null;
  const rect = row.getBoundingClientRect();
  return { left: rect.left, top: rect.top, width: rect.width, grabX: start.clientX - rect.left, grabY: start.clientY - rect.top };
}

// Starts watching a press on a row; the drag begins once it was held long enough.
export function holdToDrag(start: { clientX: number; clientY: number; button?: number; target?: EventTarget | null }, dragId: string) {
  if (start.button !== undefined && start.button !== 0) return;
  let dragging = false;
  let last = { x: start.clientX, y: start.clientY };
  const retarget = () => {
    const target = targetAt(last.x, last.y);
    if (target !== historyState().dropTarget) setHistoryState({ dropTarget: target });
  };
  const edges = startEdgeScroll(retarget);
  const timer = setTimeout(() => {
    dragging = true;
    setHistoryState({ draggingId: dragId, dropTarget: null, dragPoint: last, dragBox: boxOf(start), dragEnd: null });
  }, HOLD_MS);
  const move = (event: PointerEvent) => {
    if (!dragging) {
      if (Math.hypot(event.clientX - start.clientX, event.clientY - start.clientY) > HOLD_SLOP_PX) stop();
      return;
    }
    event.preventDefault();
    last = { x: event.clientX, y: event.clientY };
    setHistoryState({ dragPoint: last });
    retarget();
    edges.move(last.x, last.y);
  };
  const up = () => {
    const wasDragging = dragging;
    stop();
    if (wasDragging) runDrop(dropOutcome(dragId, historyState().selectedIds, historyState().dropTarget));
  };
  const cancel = (event: KeyboardEvent) => { if (event.key === "Escape") { const was = dragging; stop(); if (was) runDrop({ kind: "none" }); } };
  function stop() {
    clearTimeout(timer);
    edges.stop();
    window.removeEventListener("pointermove", move);
    window.removeEventListener("pointerup", up);
    window.removeEventListener("keydown", cancel, true);
  }
  window.addEventListener("pointermove", move);
  window.addEventListener("pointerup", up);
  window.addEventListener("keydown", cancel, true);
}
