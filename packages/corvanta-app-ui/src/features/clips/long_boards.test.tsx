// Boards of 300 clips draw their cards in chunks near the view only; the
// keys, a locate, "Show all" and dragging work on the cards not drawn.
import { act, cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startTextService } from "../../i18n/service";
import { settle, type FakeBackend } from "../../test/fake_backend";
import { locateClip } from "./locate";
import { collectionsStore, dashboardStore, setDashboard } from "../../entities/clips/store";
import { fakeBoardLayout, freshDashboard, renderDashboard, startKeyboardDrag } from "./test_dashboard";
import { board, clip, tab } from "../../test/clip_items";
import type { ClipItem } from "../../entities/clips/tree";

const CLIPS = 300;
const LONG_VALUE = Array.from({ length: 12 }, (_, line) => `line ${line + 1}`).join("\n");

function collection() {
  const clips: ClipItem[] = [];
  for (let b = 0; b < 2; b++) {
    clips.push(board(`b${b}`, b, { name: `Board ${b}` }));
    for (let c = 0; c < CLIPS; c++) clips.push(clip(`c${b}-${c}`, `b${b}`, c, { name: `Clip ${b}-${c}`, value: c === 250 ? LONG_VALUE : `value ${c}` }));
  }
  return { tabs: [tab("t1", 0)], clips };
}

let backend: FakeBackend;
let items = collection();
let undoLayout = () => {};
beforeAll(async () => { await startTextService("en"); undoLayout = fakeBoardLayout(2, CLIPS); });
afterAll(() => undoLayout());
beforeEach(() => {
  items = collection();
  backend = freshDashboard(() => items);
});
afterEach(cleanup);

const drawn = (boardId: string) => [...document.querySelectorAll(`[data-board-id="${boardId}"] [data-clip-id]`)].map((node) => node.getAttribute("data-clip-id"));
const isDrawn = (id: string) => document.querySelector(`[data-clip-id="${id}"]`) !== null;
const body = (boardId: string) => document.querySelector(`[data-board-id="${boardId}"] [data-testid=board-body]`) as HTMLElement;
const key = (name: string, extra: object = {}) => fireEvent.keyDown(window, { key: name, ...extra });
const wait = (ms: number) => act(async () => { await new Promise((resolve) => setTimeout(resolve, ms)); });

async function scrollBody(boardId: string, top: number) {
  body(boardId).scrollTop = top;
  fireEvent.scroll(body(boardId));
  await wait(20);
}

async function shown() {
  renderDashboard();
  await waitFor(() => expect(isDrawn("c1-0")).toBe(true), { timeout: 10_000 });
  await settle();
}

describe("a tab of 20 boards", () => {
  it("draws the rows of boards near the view, and Shift+Tab draws the last board with its first clip selected", async () => {
    items = { tabs: [tab("t1", 0)], clips: Array.from({ length: 20 }, (_, b) => [board(`b${b}`, b), clip(`c${b}-0`, `b${b}`, 0)]).flat() };
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("board").length).toBeGreaterThan(0));
    const boards = () => screen.getAllByTestId("board").map((node) => node.getAttribute("data-board-id"));
    expect(boards()).toContain("b0");
    expect(boards().length).toBeLessThan(10);
    key("Tab", { shiftKey: true });
    expect(dashboardStore.getState().keys).toMatchObject({ focusArea: "board", boardId: "b19", clipId: "c19-0" });
    await waitFor(() => expect(document.querySelector('[data-clip-id="c19-0"] [role=button]')?.getAttribute("tabindex")).toBe("0"));
  }, 30_000);
});

describe("a board of 300 clips", () => {
  it("draws the cards near its view only, and those that come near as it scrolls", async () => {
    await shown();
    expect(drawn("b0").length).toBeGreaterThan(20);
    expect(drawn("b0").length).toBeLessThan(CLIPS / 2);
    expect(isDrawn("c0-299")).toBe(false);
    await scrollBody("b0", 40 * 384);
    await waitFor(() => expect(isDrawn("c0-299")).toBe(true));
    expect(isDrawn("c0-0")).toBe(false);
    // The other board kept its own view.
    expect(isDrawn("c1-0")).toBe(true);
  }, 30_000);

  it("moves the keyboard selection onto cards not drawn, draws them, and copies them", async () => {
    await shown();
    key("Tab");
    expect(dashboardStore.getState().keys).toMatchObject({ focusArea: "board", boardId: "b0", clipId: "c0-0" });
    // Up from the first clip wraps to the last one, far below the view.
    key("ArrowUp");
    expect(dashboardStore.getState().keys.clipId).toBe("c0-299");
    await waitFor(() => expect(document.querySelector('[data-clip-id="c0-299"] [role=button]')?.getAttribute("tabindex")).toBe("0"));
    // Five up at a time, into the chunk above.
    for (let press = 0; press < 3; press++) key("PageUp");
    await waitFor(() => expect(document.querySelector('[data-clip-id="c0-284"] [role=button]')?.getAttribute("tabindex")).toBe("0"));
    // Left behind, the far chunk is no longer drawn.
    expect(isDrawn("c0-299")).toBe(false);
    key("Enter");
    await waitFor(() => expect(backend.argsOf("copy_clip_item")).toEqual([{ itemId: "c0-284", copyFromMenu: false }]), { timeout: 2000 });
  }, 30_000);

  it("locates a card not drawn with its details open, and keeps its Show all when drawn again", async () => {
    await shown();
    expect(isDrawn("c1-250")).toBe(false);
    act(() => { locateClip("c1-250"); });
    const card = () => document.querySelector(`[data-clip-id="c1-250"]`) as HTMLElement;
    await waitFor(() => expect(card()?.querySelector("[data-testid=clip-details]")).toBeTruthy());
    expect(card().textContent).not.toContain("line 12");
    fireEvent.click(card().querySelector("[data-testid=clip-more]")!);
    expect(card().textContent).toContain("line 12");
    // The locate mark goes, and with it the card far from the view.
    act(() => setDashboard({ locatedClipId: null }));
    await waitFor(() => expect(isDrawn("c1-250")).toBe(false));
    await scrollBody("b1", 10 * 384);
    await waitFor(() => expect(isDrawn("c1-250")).toBe(true));
    expect(card().textContent).toContain("line 12");
    expect(card().querySelector("[data-testid=clip-more]")?.textContent).toBe("show less");
  }, 30_000);

  // A drag across 300 cards: slow in the test page on a busy machine.
  it("keeps the dragged card drawn when its chunk scrolls away, and a drop renumbers the whole target board", async () => {
    act(() => setDashboard({ isOrganize: true }));
    await shown();
    await startKeyboardDrag("c0-0");
    await scrollBody("b0", 40 * 384);
    expect(isDrawn("c0-0")).toBe(true);
    expect(isDrawn("c0-30")).toBe(false);
    // Across onto the other board's first card: the clip joins that board.
    for (let step = 0; step < 8; step++) {
      fireEvent.keyDown(document, { key: "ArrowRight", code: "ArrowRight" });
      await wait(40);
    }
    await wait(320);
    fireEvent.keyDown(document, { key: " ", code: "Space" });
    await waitFor(() => expect(backend.argsOf("update_moved_clips_in_collection").length).toBeGreaterThan(0));
    const sent = backend.argsOf("update_moved_clips_in_collection").at(-1)!.updatedMoveClips as { itemId: string; parentId: string; orderNumber: number }[];
    expect(sent).toHaveLength(CLIPS + 1);
    expect(sent.every((entry) => entry.parentId === "b1")).toBe(true);
    expect(sent.toSorted((a, b) => a.orderNumber - b.orderNumber).map((entry) => entry.orderNumber)).toEqual(Array.from({ length: CLIPS + 1 }, (_, at) => at));
    expect(sent.find((entry) => entry.itemId === "c0-0")!.orderNumber).toBeLessThanOrEqual(1);
    expect(collectionsStore.getState().clipItems.find((item) => item.itemId === "c0-0")?.parentId).toBe("b1");
    await waitFor(() => expect(drawn("b1")).toContain("c0-0"));
  }, 60_000);
});
