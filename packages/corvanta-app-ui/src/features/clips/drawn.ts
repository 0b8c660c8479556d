// What the dashboard draws of a large tab: the board rows and card chunks
// near the view, and wherever they are, those holding an item that must stay
// drawn: the dragged one (the drag follows its element), the edited ones
// (their fields hold unsaved text) and the target of the keys or of a locate
// (the card scrolls itself into view once drawn).
import { useShallow } from "zustand/react/shallow";
import { collections, dashboard, useCollections, useDashboard, type DashboardState } from "../../entities/clips/store";
import { itemById, type BoardNode, type ClipItem } from "../../entities/clips/tree";

// Cards of a long board are drawn in chunks of this many; 24 fills whole
// rows of every grid layout (1 to 4 columns).
export const CHUNK = 24;
// A board column with up to this many children is drawn whole.
export const CHUNKED_ABOVE = 2 * CHUNK;

export function keptIds(state: DashboardState): string[] {
  const { keys } = state;
  const onBoard = keys.focusArea === "board";
  return [state.draggingId, state.editClipId, state.renameClipId, state.editBoardId, state.locatedClipId,
    onBoard ? keys.clipId : null, onBoard ? keys.boardId : null].filter((id): id is string => Boolean(id));
}

// The ids with every board above them.
export function withAncestors(items: ClipItem[], ids: readonly string[]): Set<string> {
  const found = new Set<string>();
  for (const id of ids) {
    let at: string | null | undefined = id;
    while (at && !found.has(at)) {
      found.add(at);
      at = itemById(items, at)?.parentId;
    }
  }
  return found;
}

// Rows (of top-level board ids) holding one of `wanted`.
export function rowsHolding(rows: string[][], wanted: Set<string>): number[] {
  return rows.flatMap((row, at) => (row.some((boardId) => wanted.has(boardId)) ? [at] : []));
}

// Chunks of a column holding one of `wanted`.
export function chunksHolding(column: BoardNode[], wanted: Set<string>): number[] {
  if (wanted.size === 0) return [];
  const chunks = new Set<number>();
  column.forEach((child, at) => { if (wanted.has(child.itemId)) chunks.add(Math.floor(at / CHUNK)); });
  return [...chunks];
}

// What `pick` finds of the kept ids with their boards (the indexes of rows or
// chunks to keep drawn), read again when the dashboard's marks or the clips
// change; the caller draws again only when that differs.
export function useKept(pick: (kept: Set<string>) => number[]): number[] {
  const select = () => pick(withAncestors(collections().clipItems, keptIds(dashboard())));
  useDashboard(useShallow(select));
  return useCollections(useShallow(select));
}
