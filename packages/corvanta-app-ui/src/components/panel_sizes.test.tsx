import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { isBoardSizeKey } from "../features/settings/preferences/rules";
import { boardGroupName } from "../features/clips/ClipsDashboard";
import { defaultSizes, moveDivider, PANEL_SIZES_PREFIX, readSizes, type PanelLimits } from "./panel_sizes";
import { ResizablePanels } from "./ResizablePanels";

const PINNED: PanelLimits[] = [{ defaultSize: 12, minSize: 4, maxSize: 30 }, { minSize: 20 }];
const board = { defaultSize: 50, minSize: 6 };
const rounded = (sizes: number[]) => sizes.map((size) => Math.round(size * 100) / 100);

beforeEach(() => localStorage.clear());
afterEach(() => { cleanup(); vi.restoreAllMocks(); });

describe("panel sizes", () => {
  it.each([
    ["pinned strip and boards", PINNED, [12, 88]],
    ["one board", [board], [100]],
    ["two boards", [board, board], [50, 50]],
    ["three boards of 50", [board, board, board], [33.33, 33.33, 33.33]],
  ])("defaults of %s", (_name, panels, expected) => {
    expect(rounded(defaultSizes(panels))).toEqual(expected);
  });

  it.each([
    ["kept when it fits", "[20,80]", [20, 80]],
    ["pulled into the limits", "[50,50]", [30, 70]],
    ["made whole", "[10,10]", [10, 90]],
    ["defaults for another number of panels", "[10,20,70]", [12, 88]],
    ["defaults when unreadable", "{oops", [12, 88]],
    ["defaults for non-numbers", '["a","b"]', [12, 88]],
  ])("stored sizes are %s", (_name, stored, expected) => {
    localStorage.setItem(`${PANEL_SIZES_PREFIX}ClipsDashboard`, stored);
    expect(rounded(readSizes("ClipsDashboard", PINNED))).toEqual(expected);
  });

  it.each([
    ["within the limits", 8, [20, 80]],
    ["stops at the pinned strip's maximum", 40, [30, 70]],
    ["stops at its minimum", -40, [4, 96]],
  ])("a divider moved %s", (_name, delta, expected) => {
    expect(moveDivider([12, 88], PINNED, 0, delta)).toEqual(expected);
  });

  it("keeps board sizes under the names the preferences screen resets, the history split outside them", () => {
    expect(isBoardSizeKey(`${PANEL_SIZES_PREFIX}ClipsDashboard`)).toBe(true);
    expect(isBoardSizeKey(PANEL_SIZES_PREFIX + boardGroupName("tab-1", 2))).toBe(true);
    expect(isBoardSizeKey(`${PANEL_SIZES_PREFIX}HistoryAndClips`)).toBe(false);
  });
});

describe("resizable panels", () => {
  it("moves the divider with the pointer, remembers the sizes on release and restores them", () => {
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockReturnValue({ width: 1000, height: 500, top: 0, left: 0, right: 1000, bottom: 500, x: 0, y: 0, toJSON: () => ({}) });
    const panels = [{ id: "a", defaultSize: 50, minSize: 6, content: "A" }, { id: "b", defaultSize: 50, minSize: 6, content: "B" }];
    const { container, unmount } = render(<ResizablePanels name="t1-panel-group-0" direction="horizontal" panels={panels} />);
    const sizes = () => [...container.querySelectorAll("[data-panel-id]")].map((panel) => panel.getAttribute("data-panel-size"));
    const divider = screen.getByTestId("panel-divider");
    fireEvent.pointerDown(divider, { clientX: 500, pointerId: 1 });
    fireEvent.pointerMove(divider, { clientX: 700, pointerId: 1 });
    expect(sizes()).toEqual(["70.0", "30.0"]);
    expect(localStorage.getItem(`${PANEL_SIZES_PREFIX}t1-panel-group-0`)).toBeNull();
    fireEvent.pointerMove(divider, { clientX: 1000, pointerId: 1 });
    fireEvent.pointerUp(divider, { clientX: 1000, pointerId: 1 });
    expect(sizes()).toEqual(["94.0", "6.0"]);
    expect(JSON.parse(localStorage.getItem(`${PANEL_SIZES_PREFIX}t1-panel-group-0`) ?? "null")).toEqual([94, 6]);
    unmount();
    const again = render(<ResizablePanels name="t1-panel-group-0" direction="horizontal" reversed panels={panels} />);
    expect([...again.container.querySelectorAll("[data-panel-id]")].map((panel) => panel.getAttribute("data-panel-size"))).toEqual(["94.0", "6.0"]);
  });
});
