import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { initialSettingsState, settingsStore } from "../state/settings";
import { historyDefaultPercent, uiStore } from "../state/ui_store";
import HistoryAndClipsView from "./HistoryAndClipsView";

vi.mock("../features/history/HistoryPanel", () => ({ HistoryPanel: () => <div>history panel</div> }));
vi.mock("../features/clips/ClipsDashboard", () => ({ ClipsDashboard: () => <div>clips dashboard</div> }));

beforeEach(() => {
  localStorage.clear();
  settingsStore.setState(initialSettingsState());
  uiStore.getState().set({ isSwapPanels: false, isSplitPanelView: false });
});
afterEach(() => {
  cleanup();
  delete window.isHistoryWindow;
});

describe("the history and clips view", () => {
  it.each([
    ["both, history first", {}, {}, false, ["history panel", "clips dashboard"], true],
    ["both, swapped", {}, { isSwapPanels: true }, false, ["history panel", "clips dashboard"], true],
    ["history only", { isHistoryPanelVisibleOnly: true }, {}, false, ["history panel"], false],
    ["clips only", { isSavedClipsPanelVisibleOnly: true }, {}, false, ["clips dashboard"], false],
    ["the main window in split view", {}, { isSplitPanelView: true }, false, ["clips dashboard"], false],
    ["the history window", {}, { isSplitPanelView: true }, true, ["history panel"], false],
  ])("%s", async (_name, settings, ui, historyWindow, shown, divider) => {
    settingsStore.setState(settings);
    uiStore.getState().set(ui);
    if (historyWindow) window.isHistoryWindow = true;
    render(<HistoryAndClipsView />);
    for (const text of shown) await screen.findByText(text);
    expect(screen.queryAllByText(/history panel|clips dashboard/).map((node) => node.textContent)).toEqual(shown);
    expect(screen.queryByTestId("panel-divider") !== null).toBe(divider);
    const group = screen.getByTestId("history-and-clips");
    expect(group.className.includes("flex-row-reverse")).toBe(Boolean((ui as { isSwapPanels?: boolean }).isSwapPanels));
  });

  it.each([[320, 1000, 32], [320, 0, 30], [320, 400, 60], [100, 2000, 20]])("history starts at %i px of %i as %i %%", (size, width, expected) => {
    expect(historyDefaultPercent(size, width)).toBe(expected);
  });
});
