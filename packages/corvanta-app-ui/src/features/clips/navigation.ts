// Keyboard navigation through the boards: the list Tab steps through and
// the arrow keys inside a board and the pinned strip.
import { NO_BOARD_KEYS, type BoardKeys } from "../../entities/clips/store";
import { byOrder, type BoardNode, type ClipItem } from "../../entities/clips/tree";

export const HISTORY_ENTRY = "::history";

// The history list, then the tab's boards depth first.
export function navigationList(tree: BoardNode[]): string[] {
  const out = [HISTORY_ENTRY];
  const walk = (nodes: BoardNode[]) => nodes.forEach((node) => {
    if (!node.isBoard) return;
    out.push(node.itemId);
    walk(node.children ?? []);
  });
  walk(tree);
  return out;
}

export function boardClips(items: ClipItem[], boardId: string, tabId: string): ClipItem[] {
  return items.filter((item) => item.isClip && item.parentId === boardId && item.tabId === tabId).toSorted(byOrder);
}

export const holdsClips = (items: ClipItem[], boardId: string, tabId: string) => boardClips(items, boardId, tabId).length > 0;

// The next board holding clips from index `from` (exclusive), or null.
export function nextBoardWithClips(list: string[], from: number, step: 1 | -1, holds: (id: string) => boolean): string | null {
  for (let at = from + step; at > 0 && at < list.length; at += step) if (holds(list[at])) return list[at];
  return null;
}

export interface NavigationContext {
  list: string[];
  items: ClipItem[];
  tabId: string;
  pinned: ClipItem[];
}

function selectBoard(id: string | null, context: NavigationContext): BoardKeys {
  if (!id) return { ...NO_BOARD_KEYS, focusArea: "history" };
  return { focusArea: "board", boardId: id, clipId: boardClips(context.items, id, context.tabId)[0]?.itemId ?? null, pinnedIndex: -1 };
}

// Tab (step 1) or Shift+Tab (step -1).
export function tabKey(state: BoardKeys, step: 1 | -1, context: NavigationContext): BoardKeys {
  const holds = (id: string) => holdsClips(context.items, id, context.tabId);
  const { list } = context;
  if (state.focusArea === "pinnedClips") return selectBoard(nextBoardWithClips(list, 0, 1, holds), context);
  if (state.focusArea !== "board" || !state.boardId) {
    return selectBoard(nextBoardWithClips(list, step === 1 ? 0 : list.length, step, holds), context);
  }
  if (list.length <= 1) return selectBoard(null, context);
  return selectBoard(nextBoardWithClips(list, list.indexOf(state.boardId), step, holds), context);
}

// Arrow and page keys inside the board or the pinned strip; `step` ±1 or ±5.
export function moveKey(state: BoardKeys, step: number, context: NavigationContext): BoardKeys {
  const holds = (id: string) => holdsClips(context.items, id, context.tabId);
  if (state.focusArea === "pinnedClips") {
    const next = state.pinnedIndex + Math.sign(step);
    if (next >= context.pinned.length) return selectBoard(nextBoardWithClips(context.list, 0, 1, holds), context);
    return { ...state, pinnedIndex: next < 0 ? context.pinned.length - 1 : next };
  }
  if (state.focusArea !== "board" || !state.boardId) return state;
  const clips = boardClips(context.items, state.boardId, context.tabId).map((clip) => clip.itemId);
  if (clips.length === 0) return state;
  const at = state.clipId ? clips.indexOf(state.clipId) : -1;
  if (at < 0) return { ...state, clipId: clips[0] };
  if (Math.abs(step) > 1) return { ...state, clipId: clips[Math.min(clips.length - 1, Math.max(0, at + step))] };
  const isFirstBoard = nextBoardWithClips(context.list, 0, 1, holds) === state.boardId || context.list[1] === state.boardId;
  if (step < 0 && at === 0 && isFirstBoard && context.pinned.length > 0) {
    return { focusArea: "pinnedClips", boardId: null, clipId: null, pinnedIndex: context.pinned.length - 1 };
  }
  return { ...state, clipId: clips[(at + step + clips.length) % clips.length] };
}

// Home: the lowest-ordered board holding clips, with its first clip.
export function homeKey(context: NavigationContext): BoardKeys {
  const boards = context.items.filter((item) => item.isBoard && item.tabId === context.tabId && holdsClips(context.items, item.itemId, context.tabId));
  const first = boards.toSorted(byOrder)[0];
  return selectBoard(first?.itemId ?? null, context);
}
