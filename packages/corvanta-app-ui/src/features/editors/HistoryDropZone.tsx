// The value area of a clip being edited takes a history entry dragged onto
// it: the back end copies the entry's text or image into the clip, and the
// editor shows the copied text so that a later Save keeps it.
import { useEffect, useRef, type ReactNode } from "react";
import { clipDropTarget, onHistoryDroppedOnClip } from "../history";
import { useHistory } from "../../entities/history/store";
import { call } from "../../bridge";
import { refreshItems } from "./commands";

export async function takeHistoryValue(historyId: string, onValue: (value: string) => void): Promise<void> {
  try {
    const entry = await call("get_clipboard_history_by_id", { historyId });
    if (entry && !entry.isImage && typeof entry.value === "string") onValue(entry.value);
  } catch (error) {
    console.error("Failed to read the dropped history entry:", error);
  } finally {
    refreshItems();
  }
}

export function HistoryDropZone({ itemId, onValue, children }: { itemId: string; onValue: (value: string) => void; children: ReactNode }) {
  const target = clipDropTarget(itemId);
  const dragging = useHistory((state) => state.draggingId !== null);
  const over = useHistory((state) => state.dropTarget === target);
  const latest = useRef(onValue);
  useEffect(() => {
    latest.current = onValue;
  });
  useEffect(() => onHistoryDroppedOnClip((droppedOn, historyId) => {
    if (droppedOn === itemId) void takeHistoryValue(historyId, (value) => latest.current(value));
  }), [itemId]);
  const frame = over ? "border-sky-500 bg-sky-50 dark:bg-sky-950" : dragging ? "border-slate-400" : "border-transparent";
  return <div data-drop-target={target} data-testid="clip-history-dropzone" className={`rounded border-2 border-dashed ${frame}`}>{children}</div>;
}
