// What follows the pointer while entries are dragged: the dragged row itself
// at 70 % opacity, with a badge counting the entries carried. Dropped on a
// target it fades out; dropped elsewhere it slides back to its row.
import { createPortal } from "react-dom";
import { useShallow } from "zustand/react/shallow";
import { carriedCount } from "./drag";
import type { HistoryEntry } from "../../entities/history/entries";
import { HistoryEntryRow } from "./HistoryEntryRow";
import { useHistory, type DragBox } from "../../entities/history/store";

const WITHOUT_BOX_PX = 8;
const WITHOUT_BOX_WIDTH = 256;
const RETURN_OFFSET_PX = 5;
const noMenu = () => {};

// Where the preview stands: under the pointer where it took hold of the row,
// or back on the row (5 px further) once dropped on nothing.
export function previewPlace(point: { x: number; y: number }, box: DragBox | null, returning: boolean) {
  if (!box) return { left: point.x + WITHOUT_BOX_PX, top: point.y + WITHOUT_BOX_PX, width: WITHOUT_BOX_WIDTH };
  if (returning) return { left: box.left + RETURN_OFFSET_PX, top: box.top + RETURN_OFFSET_PX, width: box.width };
  return { left: point.x - box.grabX, top: point.y - box.grabY, width: box.width };
}

// `entry`: the dragged entry as the list or the pinned section shows it.
export function DragPreview({ entry }: { entry: HistoryEntry | undefined }) {
  const drag = useHistory(useShallow((state) => ({
    id: state.draggingId, point: state.dragPoint, box: state.dragBox, end: state.dragEnd, selected: state.selectedIds,
  })));
  if (!drag.id || !drag.point || !entry) return null;
  const place = previewPlace(drag.point, drag.box, drag.end === "return");
  return createPortal(
    <div data-testid="drag-preview" role="presentation" data-drag-end={drag.end ?? undefined}
      className={`pointer-events-none fixed z-50 ${drag.end ? "opacity-0 transition-[left,top,opacity] duration-300" : "opacity-70"}`}
      style={place}>
      <HistoryEntryRow entry={entry} term="" isDragPreview isPinnedRow={drag.id.endsWith("::pinned")} onMenu={noMenu} />
      <span data-testid="drag-count" className="absolute -top-2 -right-2 rounded-full bg-blue-600 px-1.5 text-[10px] text-white">
        {carriedCount(drag.id, drag.selected)}
      </span>
    </div>,
    document.body,
  );
}
