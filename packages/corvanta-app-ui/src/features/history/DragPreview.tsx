// What follows the pointer while entries are dragged: the dragged row's
// text, faded, with a badge counting the entries carried.
import { createPortal } from "react-dom";
import { carriedCount } from "./drag";
import type { HistoryEntry } from "./entries";
import { useHistory } from "./store";

// `entry`: the dragged entry as the list or the pinned section shows it.
export function DragPreview({ entry }: { entry: HistoryEntry | undefined }) {
  const dragId = useHistory((state) => state.draggingId);
  const point = useHistory((state) => state.dragPoint);
  const selected = useHistory((state) => state.selectedIds);
  const overTarget = useHistory((state) => state.dropTarget !== null);
  if (!dragId || !point) return null;
  const text = entry?.isImage && !entry.isLink ? "🖼" : (entry?.value ?? "").slice(0, 120);
  return createPortal(
    <div data-testid="drag-preview" role="presentation"
      className={`pointer-events-none fixed z-50 max-w-64 rounded-md border border-slate-300 bg-white px-2 py-1 text-xs shadow-lg transition-opacity dark:bg-slate-800 ${overTarget ? "opacity-50" : "opacity-70"}`}
      style={{ left: point.x + 8, top: point.y + 8 }}>
      <span className="line-clamp-2 whitespace-pre-wrap break-words">{text}</span>
      <span data-testid="drag-count" className="absolute -top-2 -right-2 rounded-full bg-blue-600 px-1.5 text-[10px] text-white">
        {carriedCount(dragId, selected)}
      </span>
    </div>,
    document.body,
  );
}
