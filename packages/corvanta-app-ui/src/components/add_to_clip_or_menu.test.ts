import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { currentPath } from "../state/navigation";
import { pageStore } from "../state/page_state";
import { initialSignals, setSignal, signalStore } from "../state/signal_store";
import { addSelectedText } from "./AddToClipOrMenuDialog";

beforeEach(() => {
  vi.useFakeTimers();
  signalStore.setState(initialSignals());
  pageStore.setState({ pendingClipText: null, pendingMenuText: null });
});

afterEach(() => vi.useRealTimers());

describe("the selected text handed over", () => {
  it("to a clip: the history view, then 300 ms later clip creation with the text, dropped when creation ends", () => {
    addSelectedText("some text", "clip");
    expect(currentPath()).toBe("/history");
    vi.advanceTimersByTime(299);
    expect(signalStore.getState().hasDashboardItemCreate).toBeNull();
    vi.advanceTimersByTime(1);
    expect(signalStore.getState().hasDashboardItemCreate).toBe("clip");
    expect(pageStore.getState().pendingClipText).toBe("some text");
    setSignal("hasDashboardItemCreate", null);
    expect(pageStore.getState().pendingClipText).toBeNull();
  });
});
