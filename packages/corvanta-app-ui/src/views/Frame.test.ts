import { describe, expect, it } from "vitest";
import { frameClasses } from "./Frame";

const none = { isSimplifiedLayout: false, isSwapPanels: false, isHistoryPanelVisibleOnly: false, isSavedClipsPanelVisibleOnly: false, roundedBottom: true };

describe("the frame's classes", () => {
  it.each([
    ["nothing chosen", {}, ["rounded-b-lg"], ["simplified-layout", "swaped-panels", "history-panel-visible-only", "clips-panel-visible-only"]],
    ["the simplified layout", { isSimplifiedLayout: true, roundedBottom: false }, ["simplified-layout"], ["rounded-b-lg"]],
    ["swapped panels", { isSwapPanels: true }, ["swaped-panels"], []],
    ["history only wins over clips only", { isHistoryPanelVisibleOnly: true, isSavedClipsPanelVisibleOnly: true }, ["history-panel-visible-only"], ["clips-panel-visible-only"]],
    ["clips only", { isSavedClipsPanelVisibleOnly: true }, ["clips-panel-visible-only"], []],
  ])("%s", (_name, change, present, absent) => {
    const classes = frameClasses({ ...none, ...change }).split(" ");
    for (const name of present) expect(classes).toContain(name);
    for (const name of absent) expect(classes).not.toContain(name);
  });
});
