// The dashboard's drag handlers: live moves while dragging, the drop rules,
// and cancel restoring every place as it was.
import type { ClientRect, Collision, CollisionDetection, DragEndEvent, DragOverEvent, DragStartEvent, DroppableContainer, UniqueIdentifier } from "@dnd-kit/core";
import { pointerWithin, rectIntersection } from "@dnd-kit/core";
import { change, pinClips, refetchClips, sendMoves } from "./commands";
import { boardToOtherTab, clipsToTab } from "./dashboard_ops";
import { cardTargets, followDragInNextFrame, setOverClip } from "./card_targets";
import { chooseTarget, dragId, type DragData } from "./dnd_ids";
import { arrayMove, firstBoard, moveOver, putFirst, restore, siblings, snapshot, type Snapshot } from "./moves";
import { itemById } from "../../entities/clips/tree";
import { collections, collectionsStore, dashboard, flushDebounced, setClipItems, setClipItemsDebounced, setCurrentTab, setDashboard } from "../../entities/clips/store";

export const TAB_SWITCH_MS = 600;
export const PIN_AFTER_MS = 300;

let saved: Snapshot | null = null;
let lastTarget: Collision | null = null;
let tabTimer: ReturnType<typeof setTimeout> | undefined;

const dataOf = (value: unknown) => value as DragData | undefined;

// Droppables farther than this from the dragged card are not measured
// against it: a full tab has hundreds of cards.
export const NEAR_PX = 120;

type Box = { left: number; top: number; right?: number; bottom?: number; width: number; height: number };
const near = (rect: Box, around: Box) =>
  rect.left <= around.left + around.width + NEAR_PX && rect.left + rect.width >= around.left - NEAR_PX
  && rect.top <= around.top + around.height + NEAR_PX && rect.top + rect.height >= around.top - NEAR_PX;

// The cards near the dragged one (or the pointer) as droppables, measured as
// they stand now.
function nearCards(args: Parameters<CollisionDetection>[0], around: Box, rects: Map<UniqueIdentifier, ClientRect>): DroppableContainer[] {
  const found: DroppableContainer[] = [];
  for (const [clipId, element] of cardTargets) {
    const id = dragId({ type: "clip", clipId });
    if (id === String(args.active.id)) continue;
    const rect = element.getBoundingClientRect();
    if (!near(rect, around)) continue;
    rects.set(id, rect);
    found.push({ id, key: id, disabled: false, data: { current: { type: "clip", clipId } }, node: { current: element }, rect: { current: null } });
  }
  return found;
}

// Smallest clip under the pointer, first intersecting, else the last found;
// only the droppables near the dragged card (or the pointer) count. A card
// found is answered with its data, for it is no droppable of the library.
export const collisions: CollisionDetection = (args) => {
  const draggingClip = dataOf(args.active.data.current)?.type === "clip";
  const pointer = args.pointerCoordinates;
  const around = pointer ? { left: Math.min(pointer.x, args.collisionRect.left), top: Math.min(pointer.y, args.collisionRect.top),
    width: Math.max(args.collisionRect.width, Math.abs(pointer.x - args.collisionRect.left)), height: Math.max(args.collisionRect.height, Math.abs(pointer.y - args.collisionRect.top)) } : args.collisionRect;
  const rects = new Map(args.droppableRects);
  const containers = [...args.droppableContainers.filter((container) => {
    const rect = args.droppableRects.get(container.id);
    return rect !== undefined && container.id !== args.active.id && near(rect, around);
  }), ...nearCards(args, around, rects)];
  const byId = new Map(containers.map((container) => [container.id, container]));
  const scoped = { ...args, droppableContainers: containers, droppableRects: rects };
  const measure = (list: ReturnType<CollisionDetection>) => list.map((hit) => {
    const rect = rects.get(hit.id);
    const data = dataOf(byId.get(hit.id)?.data.current);
    return { id: String(hit.id), type: data?.type ?? "clip", area: rect ? rect.width * rect.height : Infinity };
  }).filter((hit) => hit.id !== String(args.active.id));
  const chosen = chooseTarget(measure(pointerWithin(scoped)), measure(rectIntersection(scoped)), draggingClip, lastTarget ? String(lastTarget.id) : null);
  if (chosen !== (lastTarget?.id ?? null)) lastTarget = chosen ? { id: chosen, data: { target: dataOf(byId.get(chosen)?.data.current) } } : null;
  return lastTarget ? [lastTarget] : [];
};

// What a drag is over: a droppable of the library, or a card.
const overOf = (event: DragOverEvent | DragEndEvent) =>
  dataOf(event.over?.data.current) ?? dataOf(event.collisions?.[0]?.data?.target);

export function onDragStart(event: DragStartEvent) {
  saved = snapshot(collections().clipItems);
  lastTarget = null;
  const data = dataOf(event.active.data.current);
  setDashboard({ draggingId: data?.type === "clip" ? data.clipId : data?.type === "board" ? data.boardId : null });
  followDragInNextFrame();
}

function clearTabTimer() {
  clearTimeout(tabTimer);
  tabTimer = undefined;
}

export function onDragOver(event: DragOverEvent) {
  const active = dataOf(event.active.data.current);
  const over = overOf(event);
  setOverClip(over?.type === "clip" ? over.clipId : null);
  const { clipItems, currentTab } = collections();
  if (!active || !over || !currentTab) return;
  if (over.type !== "tab") { clearTabTimer(); if (dashboard().overTabId) setDashboard({ overTabId: null }); }
  if (active.type === "clip") {
    const pinDropId = over.type === "pin" ? active.clipId : null;
    if (dashboard().pinDropId !== pinDropId) setDashboard({ pinDropId });
    if (over.type === "clip") setClipItemsDebounced(moveOver(clipItems, active.clipId, over.clipId, currentTab).items);
    else if (over.type === "board" && itemById(clipItems, active.clipId)?.parentId !== over.boardId && dashboard().organizedBoardId !== over.boardId) {
      setClipItemsDebounced(putFirst(clipItems, active.clipId, over.boardId, currentTab).items);
    } else if (over.type === "tab" && over.tabId !== currentTab && dashboard().overTabId !== over.tabId) {
      clearTabTimer();
      setDashboard({ overTabId: over.tabId });
      tabTimer = setTimeout(() => clipIntoTab(active.clipId, over.tabId), TAB_SWITCH_MS);
    }
  } else if (active.type === "board") {
    const board = itemById(clipItems, active.boardId);
    if (over.type === "board" && board) {
      const target = itemById(clipItems, over.boardId);
      if (target && (target.parentId ?? null) === (board.parentId ?? null)) setClipItemsDebounced(moveOver(clipItems, board.itemId, target.itemId, currentTab).items);
    }
  }
}

// Hovered long enough over another tab: into its first board, tab switched.
function clipIntoTab(clipId: string, tabId: string) {
  tabTimer = undefined;
  const board = firstBoard(collections().clipItems, tabId);
  if (!board) return;
  flushDebounced();
  setClipItemsDebounced(putFirst(collections().clipItems, clipId, board.itemId, tabId).items);
  setCurrentTab(tabId);
}

function finish() {
  clearTabTimer();
  flushDebounced();
  setOverClip(null);
  setDashboard({ draggingId: null, pinDropId: null });
  followDragInNextFrame();
  setTimeout(() => setDashboard({ overTabId: null }), 100);
  saved = null;
}

export async function onDragEnd(event: DragEndEvent) {
  const active = dataOf(event.active.data.current);
  const over = overOf(event);
  finish();
  if (!active) return;
  const { clipItems, tabs, currentTab } = collections();
  if (active.type === "clip" && over?.type === "pin") {
    setTimeout(() => void pinClips([active.clipId], true), PIN_AFTER_MS);
    return;
  }
  if (active.type === "tab" && over?.type === "tab") {
    const ids = tabs.map((tab) => tab.tabId);
    const order = arrayMove(ids, ids.indexOf(active.tabId), ids.indexOf(over.tabId));
    const next = order.map((id, index) => ({ ...tabs.find((tab) => tab.tabId === id)!, tabOrderNumber: index }));
    collectionsStore.setState({ tabs: next });
    await change("update_tabs", { updatedTabs: next });
    return;
  }
  if (over?.type === "tab" && (active.type === "clip" || active.type === "board")) {
    const item = clipItems.find((candidate) => candidate.itemId === (active.type === "clip" ? active.clipId : active.boardId));
    if (item && item.tabId !== over.tabId) {
      if (active.type === "clip") await clipsToTab([active.clipId], over.tabId, false);
      else if (!item.parentId || !firstBoard(clipItems, over.tabId)) await boardToOtherTab(item.itemId, over.tabId);
      else {
        const target = firstBoard(clipItems, over.tabId)!;
        const moved = putFirst(clipItems, item.itemId, target.itemId, over.tabId);
        setClipItems(moved.items);
        await sendMoves(moved.items, moved.changed);
        setCurrentTab(over.tabId);
      }
      return;
    }
  }
  const id = active.type === "clip" ? active.clipId : active.type === "board" ? active.boardId : null;
  const item = id ? clipItems.find((candidate) => candidate.itemId === id) : undefined;
  if (item && currentTab) await sendMoves(clipItems, siblings(clipItems, item.parentId ?? null, item.tabId).map((sibling) => sibling.itemId));
}

export function onDragCancel() {
  const was = saved;
  finish();
  if (was) setClipItems(restore(collections().clipItems, was));
  void refetchClips();
}
