// A collection of two tabs of 100 cards each: a star, a refetch, a live move
// and a keyboard drag across a board must redraw only what changed, not
// every card of the tab (the real-window figures use 2,000 clips).
import { act, cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../i18n/service";
import { settle } from "../../test/fake_backend";
import { collections, collectionsStore, setClipItems, setDashboard } from "../../entities/clips/store";
import { cancelKeyboardDrag, fakeBoardLayout, freshDashboard, renderDashboard, startKeyboardDrag } from "./test_dashboard";
import { board, clip, tab } from "../../test/clip_items";
import type { ClipItem } from "../../entities/clips/tree";

// Every drawing of a card's face asks for the clip's kind once.
const drawn = vi.hoisted(() => ({ cards: 0 }));
vi.mock("./clip_rules", async (original) => {
  const rules = await original<typeof import("./clip_rules")>();
  return { ...rules, clipKind: (item: ClipItem) => { drawn.cards += 1; return rules.clipKind(item); } };
});

const TABS = 2, BOARDS = 4, CLIPS = 25;

function bigCollection() {
  const tabs = Array.from({ length: TABS }, (_, t) => tab(`t${t + 1}`, t));
  const clips: ClipItem[] = [];
  for (let b = 0; b < TABS * BOARDS; b++) {
    const tabId = `t${Math.floor(b / BOARDS) + 1}`;
    clips.push(board(`b${b}`, b % BOARDS, { tabId, name: `Board ${b}` }));
    for (let c = 0; c < CLIPS; c++) clips.push(clip(`c${b}-${c}`, `b${b}`, c, { tabId, name: `Clip ${b}-${c}`, value: `value ${c}\nsecond line` }));
  }
  return { tabs, clips };
}

let undoLayout = () => {};
const windowHeight = window.innerHeight;
// A window tall enough for every board of the tab, drawn from the start.
beforeAll(async () => { await startTextService("en"); undoLayout = fakeBoardLayout(BOARDS, CLIPS); window.innerHeight = 2_000; });
afterAll(() => { undoLayout(); window.innerHeight = windowHeight; });

let collection = bigCollection();
beforeEach(() => {
  collection = bigCollection();
  freshDashboard(() => collection);
  drawn.cards = 0;
});
afterEach(cleanup);

async function shown() {
  renderDashboard();
  await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(BOARDS * CLIPS), { timeout: 10_000 });
  await settle();
  drawn.cards = 0;
}

describe("a tab of 100 cards", () => {
  it("redraws only the changed card when one clip is starred or renamed, and only the moved ones on a live move", async () => {
    await shown();
    const starred = collections().clipItems.map((item) => (item.itemId === "c0-3" ? { ...item, isFavorite: true } : item));
    act(() => setClipItems(starred));
    expect(screen.getAllByLabelText("starred")).toHaveLength(1);
    expect(drawn.cards).toBe(1);

    // A fresh answer with equal records (a refetch) redraws nothing.
    drawn.cards = 0;
    act(() => setClipItems(collections().clipItems.map((item) => ({ ...item }))));
    expect(drawn.cards).toBe(0);

    // Two clips swap places on a board: the board's other 38 cards stay.
    drawn.cards = 0;
    act(() => setClipItems(collections().clipItems.map((item) => {
      if (item.itemId === "c1-0") return { ...item, orderNumber: 1 };
      return item.itemId === "c1-1" ? { ...item, orderNumber: 0 } : item;
    })));
    expect(drawn.cards).toBeLessThanOrEqual(2);
  }, 30_000);

  it("redraws a handful of cards per step while a card is dragged down its board", async () => {
    act(() => setDashboard({ isOrganize: true }));
    await shown();
    await startKeyboardDrag("c0-0");
    const counts: number[] = [];
    for (let step = 0; step < 6; step++) {
      drawn.cards = 0;
      fireEvent.keyDown(document, { key: "ArrowDown", code: "ArrowDown" });
      await act(async () => { await new Promise((resolve) => setTimeout(resolve, 320)); });
      counts.push(drawn.cards);
    }
    // The card travelled down its board through live moves.
    const order = collectionsStore.getState().clipItems.filter((item) => item.parentId === "b0").toSorted((a, b) => a.orderNumber - b.orderNumber);
    expect(order.findIndex((item) => item.itemId === "c0-0")).toBeGreaterThan(2);
    expect(Math.max(...counts)).toBeLessThan(10);
    await cancelKeyboardDrag();
  }, 60_000);
});

// The window's view as the page sees it: which cards are reported near.
const view = vi.hoisted(() => ({ report: null as ((entries: { target: Element; isIntersecting: boolean }[]) => void) | null, watched: new Set<Element>() }));
class FakeIntersectionObserver {
  constructor(callback: (entries: { target: Element; isIntersecting: boolean }[]) => void) { view.report = callback; }
  observe(element: Element) { view.watched.add(element); }
  unobserve(element: Element) { view.watched.delete(element); }
  disconnect() { view.watched.clear(); }
}

const bound = () => [...document.querySelectorAll("[data-clip-id]")].filter((node) => node.querySelector("[aria-roledescription=draggable]")).map((node) => node.getAttribute("data-clip-id"));
function seen(ids: string[], near = true) {
  act(() => view.report?.(ids.map((id) => ({ target: document.querySelector(`[data-clip-id="${id}"]`)!, isIntersecting: near }))));
}
const boardOrder = (boardId: string) => collectionsStore.getState().clipItems.filter((item) => item.parentId === boardId).toSorted((a, b) => a.orderNumber - b.orderNumber).map((item) => item.itemId);

describe("cards far from the window", () => {
  beforeEach(() => { vi.stubGlobal("IntersectionObserver", FakeIntersectionObserver); });
  afterEach(() => { vi.unstubAllGlobals(); });

  it("take part in dragging only once near the window, and the dragged card stays bound when it leaves it", async () => {
    act(() => setDashboard({ isOrganize: true }));
    await shown();
    // All cards are drawn, every one is watched, none is bound before it is seen.
    expect(view.watched.size).toBe(BOARDS * CLIPS);
    expect(bound()).toEqual([]);
    seen(["c0-0", "c0-1"]);
    expect(bound().toSorted()).toEqual(["c0-0", "c0-1"]);

    // A keyboard drag from c0-0 down its board: c0-2 and beyond are not drop
    // targets yet, so the card can pass c0-1 only.
    await startKeyboardDrag("c0-0");
    seen(["c0-0"], false);
    for (let step = 0; step < 4; step++) {
      fireEvent.keyDown(document, { key: "ArrowDown", code: "ArrowDown" });
      await act(async () => { await new Promise((resolve) => setTimeout(resolve, 320)); });
    }
    expect(bound()).toContain("c0-0");
    expect(boardOrder("b0").indexOf("c0-0")).toBeLessThanOrEqual(1);

    // Scrolled into view during the drag: the farther cards become targets.
    seen(["c0-2", "c0-3", "c0-4", "c0-5", "c0-6"]);
    for (let step = 0; step < 4; step++) {
      fireEvent.keyDown(document, { key: "ArrowDown", code: "ArrowDown" });
      await act(async () => { await new Promise((resolve) => setTimeout(resolve, 320)); });
    }
    expect(boardOrder("b0").indexOf("c0-0")).toBeGreaterThan(1);
    await cancelKeyboardDrag();
    // Out of view and no longer dragged: unbound again.
    expect(bound()).not.toContain("c0-0");
  }, 60_000);
});
