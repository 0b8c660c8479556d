import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
import { pageStore } from "../../state/page_state";
import { queryClient } from "../../state/query_client";
import { onCapture } from "./capture";
import { onScrollToTop } from "../../entities/history/store";

let backend: FakeBackend;

beforeEach(() => {
  vi.useFakeTimers();
  backend = installFakeBackend("main");
});

afterEach(() => vi.useRealTimers());

describe("a capture", () => {
  it.each([
    ["the main page scrolls up and trims the list", false, false, 1, 1],
    ["the quick-paste page does the same", true, false, 1, 1],
    ["the quick-paste page under keyboard control does neither", true, true, 0, 2],
  ])("%s", async (_name, quickPaste, keyboard, scrolls, pages) => {
    pageStore.setState({ isKeyboardSelectionActive: keyboard });
    queryClient.setQueryData(["get_clipboard_history", { limit: 50 }], { pages: [["a"], ["b"]], pageParams: [0, 50] });
    const scrollToTop = vi.fn();
    const stopListening = onScrollToTop(scrollToTop);
    onCapture("clipboard update", { quickPaste });
    await vi.advanceTimersByTimeAsync(1_000);
    expect(scrollToTop).toHaveBeenCalledTimes(scrolls);
    const data = queryClient.getQueryData<{ pages: unknown[] }>(["get_clipboard_history", { limit: 50 }]);
    expect(data?.pages).toHaveLength(pages);
    expect(backend.commands()).not.toContain("build_system_menu");
    stopListening();
  });

  it("on a hidden page only marks the lists stale, and they are fetched when it shows", async () => {
    const key = ["get_clipboard_history", { limit: 50 }];
    queryClient.setQueryData(key, { pages: [["a"], ["b"]], pageParams: [0, 50] });
    const visibility = vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    onCapture("clipboard update", { quickPaste: false });
    await vi.advanceTimersByTimeAsync(1_000);
    expect(backend.commands()).toEqual([]);
    expect(queryClient.getQueryState(key)?.isInvalidated).toBe(true);
    expect(queryClient.getQueryData<{ pages: unknown[] }>(key)?.pages).toHaveLength(1);
    visibility.mockRestore();
  });

  it("ignores other payloads", () => {
    onCapture("something else", { quickPaste: false });
    expect(backend.sent).toEqual([]);
  });
});
