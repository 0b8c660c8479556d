// The history row's side of dragging entries onto the dashboard: the row
// carries its id under its own data type.
import { setHistoryState } from "../../entities/history/store";

export const HISTORY_DRAG_TYPE = "application/x-corvanta-history";

export function startHistoryDrag(event: React.DragEvent, historyId: string) {
  event.dataTransfer.setData(HISTORY_DRAG_TYPE, historyId);
  event.dataTransfer.effectAllowed = "copy";
  setHistoryState({ draggingId: historyId });
}

export const endHistoryDrag = () => setHistoryState({ draggingId: null, dropTarget: null });

export const carriesHistory = (event: React.DragEvent) => event.dataTransfer.types.includes(HISTORY_DRAG_TYPE);

