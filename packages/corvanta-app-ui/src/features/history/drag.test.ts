import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../../state/query_client";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { carriedCount, dropOutcome, holdToDrag, onHistoryDroppedOnBoard, runDrop, type Drop } from "./drag";
import { previewPlace } from "./DragPreview";
import { edgeStep } from "./edge_scroll";
import { clipboardHistoryStore, historyState, initialHistoryState, setHistoryState } from "../../entities/history/store";

describe("what a drop does", () => {
  const selection = ["a", "b", "c"];
  it.each<[string, string, string[], string | null, Drop]>([
    ["an unselected entry on the trash carries the selection too", "d", selection, "trash", { kind: "delete", historyIds: ["a", "b", "c", "d"] }],
    ["a selected entry is carried once", "b", selection, "trash", { kind: "delete", historyIds: ["a", "b", "c"] }],
    ["a pinned row loses its suffix", "b::pinned", [], "trash", { kind: "delete", historyIds: ["b"] }],
    ["an entry on the pin zone is pinned with the selection", "d", selection, "history::pinnedzone", { kind: "pin", historyIds: ["a", "b", "c", "d"] }],
    ["a pinned row on the pin zone does nothing", "b::pinned", selection, "history::pinnedzone", { kind: "none" }],
    ["a clip being edited takes the dragged entry only", "d::pinned", selection, "item7::dropzone", { kind: "clip", itemId: "item7", historyId: "d" }],
    ["a board gets every carried entry", "d", ["a"], "board42", { kind: "board", boardId: "board42", historyIds: ["a", "d"] }],
    ["nowhere", "d", selection, null, { kind: "none" }],
  ])("%s", (_name, dragId, selected, target, expected) => {
    expect(dropOutcome(dragId, selected, target)).toEqual(expected);
  });

  it("counts the carried entries for the preview badge", () => {
    expect(carriedCount("d", ["a", "b", "c"])).toBe(4);
    expect(carriedCount("b", ["a", "b", "c"])).toBe(3);
    expect(carriedCount("b::pinned", ["b"])).toBe(1);
    expect(carriedCount("x", [])).toBe(1);
  });
});

describe("dragging entries", () => {
  let backend: FakeBackend;
  beforeEach(() => {
    backend = installFakeBackend("main");
    queryClient.clear();
    clipboardHistoryStore.setState(initialHistoryState());
    vi.spyOn(console, "error").mockImplementation(() => {});
  });
  afterEach(() => vi.useRealTimers());

  const pointer = (type: string, x: number, y: number) => window.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y }));

  it("starts only after a 300 ms hold that stays within 10 px", () => {
    vi.useFakeTimers();
    holdToDrag({ clientX: 10, clientY: 10, button: 0 }, "h1");
    pointer("pointermove", 16, 16);
    vi.advanceTimersByTime(299);
    expect(historyState().draggingId).toBeNull();
    vi.advanceTimersByTime(1);
    expect(historyState().draggingId).toBe("h1");
    pointer("pointerup", 16, 16);

    holdToDrag({ clientX: 10, clientY: 10, button: 0 }, "h2");
    pointer("pointermove", 10, 25);
    vi.advanceTimersByTime(400);
    expect(historyState().draggingId).not.toBe("h2");
  });

  it("pins after 300 ms, deletes without asking, and clears the selection", async () => {
    vi.useFakeTimers();
    setHistoryState({ selectedIds: ["a"], isMultiSelect: true, draggingId: "b", dropTarget: "history::pinnedzone" });
    runDrop(dropOutcome("b", ["a"], "history::pinnedzone"));
    expect(backend.commands()).not.toContain("update_pinned_clipboard_history_by_ids");
    vi.advanceTimersByTime(300);
    vi.useRealTimers();
    await settle();
    expect(backend.argsOf("update_pinned_clipboard_history_by_ids")).toEqual([{ historyIds: ["a", "b"], isPinned: true }]);
    expect(historyState().selectedIds).toEqual([]);
    expect(historyState().draggingId).toBeNull();

    runDrop(dropOutcome("c::pinned", ["a", "d"], "trash"));
    await settle();
    expect(backend.argsOf("delete_clipboard_history_by_ids")).toEqual([{ historyIds: ["a", "d", "c"] }]);
  });

  it("hands board drops to the dashboard and fills a clip being edited", async () => {
    const board = vi.fn();
    const stop = onHistoryDroppedOnBoard(board);
    runDrop(dropOutcome("h1", ["h2"], "board9"));
    expect(board).toHaveBeenCalledWith("board9", ["h2", "h1"]);
    stop();
    runDrop(dropOutcome("h1", [], "clip3::dropzone"));
    await settle();
    expect(backend.argsOf("update_item_value_by_history_id")).toEqual([{ historyId: "h1", itemId: "clip3" }]);
  });
});

describe("the drag preview and the scrolling near edges", () => {
  it.each<[string, number, number]>([
    ["in the middle nothing scrolls", 300, 0],
    ["at the top edge it scrolls up fastest", 100, -20],
    ["half into the top zone, half as fast", 124, -10],
    ["near the bottom it scrolls down", 590, 16],
    ["above the area it scrolls no faster than at its edge", 40, -20],
  ])("%s", (_name, y, step) => {
    expect(edgeStep(y, 100, 600)).toBe(step);
  });

  it("follows the pointer where it took hold of the row, and goes back 5 px past the row when dropped on nothing", () => {
    const box = { left: 10, top: 200, width: 300, grabX: 40, grabY: 12 };
    expect(previewPlace({ x: 500, y: 90 }, box, false)).toEqual({ left: 460, top: 78, width: 300 });
    expect(previewPlace({ x: 500, y: 90 }, box, true)).toEqual({ left: 15, top: 205, width: 300 });
  });

  it("fades over a target and returns elsewhere, ending the drag 300 ms later", () => {
    vi.useFakeTimers();
    setHistoryState({ draggingId: "h1", dragPoint: { x: 1, y: 1 } });
    runDrop({ kind: "none" });
    expect(historyState().dragEnd).toBe("return");
    vi.advanceTimersByTime(300);
    expect(historyState()).toMatchObject({ draggingId: null, dragEnd: null, dragPoint: null });
    setHistoryState({ draggingId: "h1" });
    runDrop(dropOutcome("h1", [], "board1"));
    expect(historyState().dragEnd).toBe("target");
  });
});
