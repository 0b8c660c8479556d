import { describe, expect, it } from "vitest";
import { arrayMove, boardToTab, firstBoard, movedPanel, moveOver, positionItem, putFirst, restore, snapshot, toMoveData, type Position } from "./moves";
import { NO_BOARD_KEYS, type BoardKeys } from "../../entities/clips/store";
import { homeKey, moveKey, navigationList, tabKey, HISTORY_ENTRY, type NavigationContext } from "./navigation";
import { board, clip, order } from "../../test/clip_items";
import { boardTree } from "../../entities/clips/tree";

const items = () => [
  board("A", 0), board("B", 1), board("C", 0, { tabId: "t2" }),
  clip("a1", "A", 0), clip("a2", "A", 1), clip("a3", "A", 2), clip("b1", "B", 0), clip("c1", "C", 0, { tabId: "t2" }),
];

describe("array move", () => {
  it.each([[0, 2, ["b", "c", "a"]], [2, 0, ["c", "a", "b"]], [0, -1, ["b", "c", "a"]], [1, 1, ["a", "b", "c"]]])(
    "moves from %i to %i", (from, to, expected) => expect(arrayMove(["a", "b", "c"], from, to)).toEqual(expected));
});

describe("positions", () => {
  it.each<[string, Position, string[]]>([
    ["a1", "up", ["a1", "a2", "a3"]], ["a3", "down", ["a1", "a2", "a3"]], ["a2", "up", ["a2", "a1", "a3"]],
    ["a1", "end", ["a2", "a3", "a1"]], ["a3", "start", ["a3", "a1", "a2"]],
    ["a1", { after: "a3" }, ["a2", "a3", "a1"]], ["a3", { after: "a1" }, ["a1", "a3", "a2"]],
  ])("%s %j gives %j and sends every sibling", (id, how, expected) => {
    const moved = positionItem(items(), id, how, "t1");
    expect(order(moved.items, "A")).toEqual(expected);
    expect(moved.changed).toEqual(expected);
  });
});

describe("live moves", () => {
  it("moves a clip over a clip of its board to that place", () => {
    expect(order(moveOver(items(), "a1", "a3", "t1").items, "A")).toEqual(["a2", "a3", "a1"]);
  });

  it("joins another board at the target clip's place", () => {
    const moved = moveOver(items(), "b1", "a2", "t1");
    expect(order(moved.items, "A")).toEqual(["a1", "b1", "a2", "a3"]);
    expect(order(moved.items, "B")).toEqual([]);
  });

  it("puts a clip dropped on a board first, the others renumbered", () => {
    const moved = putFirst(items(), "b1", "A", "t1");
    expect(order(moved.items, "A")).toEqual(["b1", "a1", "a2", "a3"]);
    expect(moved.changed).toEqual(["b1", "a1", "a2", "a3"]);
  });

  it("reorders boards of one parent", () => {
    expect(order(moveOver(items(), "B", "A", "t1").items, null)).toEqual(["B", "A"]);
  });
});

describe("moves to another tab", () => {
  it("takes a board first on the tab with everything under it", () => {
    const list = [...items(), board("sub", 0, { parentId: "A" }), clip("s1", "sub", 0)];
    const moved = boardToTab(list, "A", "t2");
    expect(order(moved.items, null, "t2")).toEqual(["A", "C"]);
    expect(moved.items.filter((entry) => ["A", "a1", "a2", "a3", "sub", "s1"].includes(entry.itemId)).every((entry) => entry.tabId === "t2")).toBe(true);
    expect(new Set(moved.changed)).toEqual(new Set(["A", "C", "a1", "a2", "a3", "sub", "s1"]));
  });

  it("finds the tab's first board and its moved-clips panel by name", () => {
    const list = [...items(), board("M", 5, { tabId: "t2", name: "Moved Clips Panel" })];
    expect(firstBoard(list, "t2")?.itemId).toBe("C");
    expect(firstBoard(list, "t3")).toBeUndefined();
    expect(movedPanel(list, "t2", "Moved Clips Panel")?.itemId).toBe("M");
    expect(movedPanel(list, "t1", "Moved Clips Panel")).toBeUndefined();
  });
});

describe("cancel", () => {
  it("restores every place exactly as at drag start", () => {
    const start = items();
    const saved = snapshot(start);
    let moved = moveOver(start, "b1", "a2", "t1").items;
    moved = boardToTab(moved, "A", "t2").items;
    expect(restore(moved, saved)).toEqual(start);
  });

  it("sends each listed item once with its place", () => {
    expect(toMoveData(items(), ["a1", "a1", "gone"], "c1")).toEqual([{ itemId: "a1", parentId: "A", tabId: "t1", collectionId: "c1", orderNumber: 0 }]);
  });
});

describe("board keys", () => {
  const list = [
    board("A", 0), board("sub", 0, { parentId: "A" }), board("B", 1), board("E", 2),
    clip("a1", "A", 0), clip("a2", "A", 1), clip("s1", "sub", 0), clip("b1", "B", 0), clip("b2", "B", 1), clip("b3", "B", 2), clip("b4", "B", 3),
    clip("x1", "E", 0, { tabId: "t2" }),
  ];
  const ctx = (pinned: string[] = [], extra = list): NavigationContext => ({
    list: navigationList(boardTree(extra, "t1")), items: extra, tabId: "t1", pinned: pinned.map((id) => clip(id, "A", 0, { isPinned: true })),
  });
  const at = (boardId: string, clipId: string | null): BoardKeys => ({ focusArea: "board", boardId, clipId, pinnedIndex: -1 });

  it("lists the history, then boards depth first", () => {
    expect(ctx().list).toEqual([HISTORY_ENTRY, "A", "sub", "B", "E"]);
  });

  it.each([
    ["Tab from the history", NO_BOARD_KEYS, 1, at("A", "a1")],
    ["Shift+Tab from the history to the last board holding clips", NO_BOARD_KEYS, -1, at("B", "b1")],
    ["Tab to the sub-board", at("A", "a2"), 1, at("sub", "s1")],
    ["Tab past the last board holding clips back to the history", at("B", "b1"), 1, { ...NO_BOARD_KEYS, focusArea: "history" }],
    ["Shift+Tab off the first board back to the history", at("A", "a1"), -1, { ...NO_BOARD_KEYS, focusArea: "history" }],
  ])("%s", (_name, from, step, expected) => {
    expect(tabKey(from as BoardKeys, step as 1 | -1, ctx())).toEqual(expected);
  });

  it("stays in the history when no board holds clips (clips of another tab do not count)", () => {
    const only = [board("A", 0), clip("a1", "A", 0, { tabId: "t2" })];
    expect(tabKey(NO_BOARD_KEYS, 1, ctx([], only))).toEqual({ ...NO_BOARD_KEYS, focusArea: "history" });
  });

  it.each([
    ["Down wraps from the last clip to the first", at("B", "b4"), 1, [], at("B", "b1")],
    ["Up wraps on the first board without pinned clips", at("A", "a1"), -1, [], at("A", "a2")],
    ["Up from the first clip of the first board goes to the last pinned clip", at("A", "a1"), -1, ["p1", "p2"], { focusArea: "pinnedClips", boardId: null, clipId: null, pinnedIndex: 1 }],
    ["Page Down stops at the last clip", at("B", "b3"), 5, [], at("B", "b4")],
    ["Page Up stops at the first clip", at("B", "b3"), -5, [], at("B", "b1")],
    ["Down past the last pinned clip goes to the first board", { ...NO_BOARD_KEYS, focusArea: "pinnedClips", pinnedIndex: 1 }, 1, ["p1", "p2"], at("A", "a1")],
    ["Up in the pinned strip wraps to the last", { ...NO_BOARD_KEYS, focusArea: "pinnedClips", pinnedIndex: 0 }, -1, ["p1", "p2"], { ...NO_BOARD_KEYS, focusArea: "pinnedClips", pinnedIndex: 1 }],
  ])("%s", (_name, from, step, pinned, expected) => {
    expect(moveKey(from as BoardKeys, step as number, ctx(pinned as string[]))).toEqual(expected);
  });

  it("Home selects the lowest-ordered board holding clips", () => {
    expect(homeKey(ctx())).toEqual(at("A", "a1"));
  });
});
