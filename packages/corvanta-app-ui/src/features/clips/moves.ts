// Moves of boards and clips as pure changes of the item list: each answers
// the new list and the ids whose place must be stored.
import type { UpdatedOnMoveClipData } from "../../bridge/records.generated";
import { byOrder, itemById, replaced, type ClipItem } from "../../entities/clips/tree";

export interface Moved {
  items: ClipItem[];
  changed: string[];
}

// Removes the element at `from` and inserts it at `to` (negative: from the end).
export function arrayMove<T>(list: T[], from: number, to: number): T[] {
  const out = [...list];
  const [element] = out.splice(from, 1);
  out.splice(to < 0 ? out.length + to + 1 : to, 0, element);
  return out;
}

// Items under one parent; boards of other tabs do not count.
export function siblings(items: ClipItem[], parentId: string | null, tabId: string): ClipItem[] {
  return items.filter((item) => (item.parentId ?? null) === parentId && (item.isClip ? true : item.tabId === tabId) && (item.isBoard || item.isClip))
    .filter((item) => parentId !== null || item.isBoard).toSorted(byOrder);
}

// Places `ordered` under `parentId` on `tabId` with orderNumber = index. Only
// the records whose place differs are new, in the same places of the list.
export function place(items: ClipItem[], ordered: string[], parentId: string | null, tabId: string): Moved {
  const changes = new Map<string, ClipItem>();
  ordered.forEach((id, orderNumber) => {
    const item = itemById(items, id);
    if (item && (item.parentId !== parentId || item.tabId !== tabId || item.orderNumber !== orderNumber)) changes.set(id, { ...item, parentId, tabId, orderNumber });
  });
  return { items: replaced(items, changes), changed: ordered };
}

export function descendants(items: ClipItem[], id: string): string[] {
  const out: string[] = [];
  const walk = (parent: string) => items.forEach((item) => {
    if (item.parentId === parent) { out.push(item.itemId); walk(item.itemId); }
  });
  walk(id);
  return out;
}

export type Position = "up" | "down" | "start" | "end" | { after: string };

// The new index of an item among its siblings.
export function positionIndex(list: string[], id: string, how: Position): number {
  const at = list.indexOf(id);
  if (how === "up") return Math.max(0, at - 1);
  if (how === "down") return Math.min(list.length - 1, at + 1);
  if (how === "start") return 0;
  if (how === "end") return list.length;
  const target = list.indexOf(how.after);
  return at > target ? target + 1 : target;
}

export function positionItem(items: ClipItem[], id: string, how: Position, tabId: string): Moved {
  const item = itemById(items, id);
  if (!item) return { items, changed: [] };
  const ids = siblings(items, item.parentId ?? null, tabId).map((sibling) => sibling.itemId);
  const to = Math.min(positionIndex(ids, id, how), ids.length - 1);
  return place(items, arrayMove(ids, ids.indexOf(id), to), item.parentId ?? null, tabId);
}

// Puts `id` first under `boardId`, the board's other children after it.
export function putFirst(items: ClipItem[], id: string, boardId: string | null, tabId: string): Moved {
  const others = siblings(items, boardId, tabId).map((item) => item.itemId).filter((other) => other !== id);
  return place(items, [id, ...others], boardId, tabId);
}

// A dragged clip or board takes the place of `overId` among its siblings
// (joining that parent when it came from another).
export function moveOver(items: ClipItem[], dragId: string, overId: string, tabId: string): Moved {
  const over = itemById(items, overId);
  if (!over || dragId === overId) return { items, changed: [] };
  const parent = over.parentId ?? null;
  const ids = siblings(items, parent, tabId).map((item) => item.itemId);
  const target = ids.indexOf(overId);
  const from = ids.indexOf(dragId);
  const ordered = from >= 0 ? arrayMove(ids, from, target) : [...ids.slice(0, target), dragId, ...ids.slice(target)];
  return place(items, ordered, parent, tabId);
}

// A board (and all under it) goes first among the top-level boards of `tabId`.
export function boardToTab(items: ClipItem[], boardId: string, tabId: string): Moved {
  const below = new Set(descendants(items, boardId));
  const retagged = items.map((item) => (below.has(item.itemId) ? { ...item, tabId } : item));
  const placed = putFirst(retagged, boardId, null, tabId);
  return { items: placed.items, changed: [...placed.changed, ...below] };
}

// The first top-level board of a tab, by order.
export function firstBoard(items: ClipItem[], tabId: string): ClipItem | undefined {
  return siblings(items, null, tabId)[0];
}

// Created in the language of the moment; the name finds the panel again.
export const MOVED_PANEL_NAME = "Moved Clips Panel";
export const MOVED_PANEL_DESCRIPTION = "Panel for moved or copied items from other tabs";

export function movedPanel(items: ClipItem[], tabId: string, name: string): ClipItem | undefined {
  return siblings(items, null, tabId).find((board) => board.name === name);
}

export function toMoveData(items: ClipItem[], ids: string[], collectionId: string): UpdatedOnMoveClipData[] {
  const byId = new Map(items.map((item) => [item.itemId, item]));
  return [...new Set(ids)].flatMap((id) => {
    const item = byId.get(id);
    return item ? [{ itemId: id, parentId: item.parentId ?? null, tabId: item.tabId, collectionId, orderNumber: item.orderNumber }] : [];
  });
}

// The list at drag start: records are never changed in place, so keeping
// the list keeps every place.
export type Snapshot = readonly ClipItem[];

export const snapshot = (items: ClipItem[]): Snapshot => items;

// Every item's place exactly as at drag start.
export function restore(items: ClipItem[], saved: Snapshot): ClipItem[] {
  return items.map((item) => {
    const was = itemById(saved, item.itemId);
    return was && (was.tabId !== item.tabId || was.parentId !== item.parentId || was.orderNumber !== item.orderNumber)
      ? { ...item, tabId: was.tabId, parentId: was.parentId, orderNumber: was.orderNumber } : item;
  });
}
