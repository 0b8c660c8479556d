import { describe, expect, it } from "vitest";
import { toolbarPlace } from "./selection_place";

const container = { left: 100, top: 50, width: 800, height: 600 };
const list = { left: 100, top: 50, width: 300, height: 600 };

describe("the selected-text toolbar's place", () => {
  it.each([
    ["centred 10 px above the selection", { left: 500, top: 200, width: 100, height: 20 }, null, false, { left: 450, top: 140, below: 180 }],
    ["over the history list no further right than half its width", { left: 300, top: 200, width: 200, height: 20 }, list, false, { left: 150, top: 140, below: 180 }],
    ["over the list with swapped panels, centred", { left: 300, top: 200, width: 200, height: 20 }, list, true, { left: 300, top: 140, below: 180 }],
    ["left of the list's middle, unchanged", { left: 120, top: 80, width: 20, height: 20 }, list, false, { left: 30, top: 20, below: 60 }],
  ])("%s", (_name, selection, historyList, swapped, expected) => {
    expect(toolbarPlace(selection, container, historyList, swapped)).toEqual(expected);
  });
});
