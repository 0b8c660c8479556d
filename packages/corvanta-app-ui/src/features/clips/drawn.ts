// What the dashboard draws of a large tab: the board rows and card chunks
// near the view, and wherever they are, those holding an item that must stay
// drawn: the dragged one (the drag follows its element), the edited ones
// (their fields hold unsaved text) and the target of the keys or of a locate
// (the card scrolls itself into view once drawn).
import { useMemo } from "react";
import { useShallow } from "zustand/react/shallow";
import { collections, useDashboard, type DashboardState } from "../../entities/clips/store";
import type { BoardNode, ClipItem } from "../../entities/clips/tree";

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

const indexes = new WeakMap<ClipItem[], Map<string, ClipItem>>();

function byId(items: ClipItem[]): Map<string, ClipItem> {
  let index = indexes.get(items);
  if (!index) {
    index = new Map(items.map((item) => [item.itemId, item]));
    indexes.set(items, index);
  }
  return index;
}

// The ids with every board above them.
export function withAncestors(items: ClipItem[], ids: readonly string[]): Set<string> {
  const index = byId(items);
  const found = new Set<string>();
  for (const id of ids) {
    let at: string | null | undefined = id;
    while (at && !found.has(at)) {
      found.add(at);
      at = index.get(at)?.parentId;
    }
  }
  return found;
}

// Rows (of top-level boards) holding one of `wanted`.
export function rowsHolding(rows: BoardNode[][], wanted: Set<string>): number[] {
  return rows.flatMap((row, at) => (row.some((board) => wanted.has(board.itemId)) ? [at] : []));
}

// Chunks of a column holding one of `wanted`.
export function chunksHolding(column: BoardNode[], wanted: Set<string>): number[] {
  if (wanted.size === 0) return [];
  const chunks = new Set<number>();
  column.forEach((child, at) => { if (wanted.has(child.itemId)) chunks.add(Math.floor(at / CHUNK)); });
  return [...chunks];
}

// The kept ids with their boards, read again when they change.
export function useKept(): Set<string> {
  const ids = useDashboard(useShallow(keptIds));
  const items = collections().clipItems;
  return useMemo(() => withAncestors(items, ids), [items, ids]);
}
