import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { createQueryClient, queryClient } from "../../state/query_client";
import { startTextService } from "../../i18n/service";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { giveElementsASize, historyRecord } from "../../test/history_rows";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import type { HistoryEntry } from "../../entities/history/entries";
import { FIND, prefetchFirstRows } from "../../entities/history/queries";
import { clipboardHistoryStore, initialHistoryState } from "../../entities/history/store";
import { QuickPasteScreen } from "./QuickPasteScreen";
import { quickState, resetQuickState } from "./store";



let backend: FakeBackend;
let rows: HistoryEntry[];
let pinned: HistoryEntry[];
let findDelay: Promise<void>;

beforeAll(async () => {
  await startTextService("en");
  giveElementsASize(400, 320);
});

beforeEach(() => {
  backend = installFakeBackend("quickpaste");
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient.clear();
  clipboardHistoryStore.setState(initialHistoryState());
  settingsStore.setState(initialSettingsState());
  resetQuickState();
  rows = [historyRecord("h1", "first text"), historyRecord("h2", "second apple"), historyRecord("h3", "third apple pie")];
  pinned = [historyRecord("p1", "pinned one", { isPinned: true, pinnedOrderNumber: 1 }), historyRecord("p2", "pinned two", { isPinned: true, pinnedOrderNumber: 2 })];
  findDelay = Promise.resolve();
  // Not in the test DOM; searches scroll the list to its top.
  Element.prototype.scrollTo = vi.fn();
  backend.on("get_clipboard_history", (args) => rows.slice(Number(args.offset ?? 0), Number(args.offset ?? 0) + Number(args.limit)));
  backend.on("get_clipboard_history_pinned", () => pinned);
  backend.on("find_clipboard_histories_by_value_or_filters", async (args) => {
    await findDelay;
    return rows.filter((row) => (row.value ?? "").includes(String(args.query)));
  });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

async function renderScreen() {
  render(<QueryClientProvider client={queryClient}><QuickPasteScreen /></QueryClientProvider>);
  await screen.findByText("first text");
}

const key = (init: KeyboardEventInit & { key: string }, target: EventTarget = window) =>
  act(() => { target.dispatchEvent(new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init })); });

const selectedTexts = () => screen.getAllByRole("option").filter((row) => row.getAttribute("aria-selected") === "true").map((row) => row.textContent);

describe("the quick-paste screen", () => {
  it("shows the rows asked at the opening at once and does not ask for them again", async () => {
    const client = createQueryClient();
    await prefetchFirstRows(client, 2000);
    render(<QueryClientProvider client={client}><QuickPasteScreen /></QueryClientProvider>);
    expect(screen.getByText("first text")).toBeTruthy();
    await settle();
    // A short list asks for the page after it; the first page and the pinned entries are asked once.
    expect(backend.argsOf("get_clipboard_history").filter((args) => args.offset === 0)).toHaveLength(1);
    expect(backend.argsOf("get_clipboard_history_pinned")).toHaveLength(1);
  });

  it("typing opens the search with every character typed before the field took the focus", async () => {
    await renderScreen();
    await key({ key: "a" });
    await key({ key: "p" });
    const field = screen.getByTestId<HTMLInputElement>("quickpaste-search");
    expect(field.value).toBe("ap");
    await waitFor(() => expect(screen.getByTestId("found-pill").textContent).toBe("2 found"));
    await waitFor(() => expect(screen.queryByText("first text")).toBeNull());
  });

  it("Escape clears the text, then closes the search, then closes the window", async () => {
    await renderScreen();
    await key({ key: "x" });
    const field = screen.getByTestId<HTMLInputElement>("quickpaste-search");
    await key({ key: "Escape" }, field);
    expect(field.value).toBe("");
    await key({ key: "Escape" }, field);
    expect(screen.queryByTestId("quickpaste-search")).toBeNull();
    expect(backend.commands()).not.toContain("plugin:window|destroy");
    await key({ key: "Escape" });
    expect(backend.commands()).toContain("plugin:window|destroy");
  });

  it.each([
    ["auto close pastes through the back end", { isQuickPasteAutoClose: true }, "quickpaste_hide_paste_close", { historyId: "h2" }, false],
    ["copy-only with auto close copies, then closes", { isQuickPasteCopyOnly: true, isQuickPasteAutoClose: true }, "copy_history_item", { historyId: "h2" }, true],
    ["copy-only without auto close keeps the window", { isQuickPasteCopyOnly: true, isQuickPasteAutoClose: false }, "copy_history_item", { historyId: "h2" }, false],
    ["neither pastes at once and keeps the window", { isQuickPasteAutoClose: false }, "copy_paste_history_item", { historyId: "h2", delay: 0 }, false],
  ])("Ctrl+2 chooses the second entry: %s", async (_name, change, command, args, closes) => {
    settingsStore.setState(change);
    await renderScreen();
    await key({ key: "2", code: "Digit2", ctrlKey: true });
    await waitFor(() => expect(backend.argsOf(command)).toEqual([args]));
    await settle();
    await waitFor(() => expect(backend.commands().includes("plugin:window|destroy")).toBe(closes));
  });

  it("a failed paste is logged and the window stays", async () => {
    backend.fail("quickpaste_hide_paste_close", "not available yet");
    await renderScreen();
    await key({ key: "Enter" });
    await waitFor(() => expect(console.error).toHaveBeenCalledWith("Error copying/pasting history item:", "not available yet"));
    expect(backend.commands()).not.toContain("plugin:window|destroy");
  });

  it("Enter typed before the search answers chooses its first result once it arrives", async () => {
    let release = () => {};
    findDelay = new Promise((resolve) => { release = resolve; });
    await renderScreen();
    await key({ key: "p" });
    await key({ key: "i" });
    await key({ key: "e" });
    const field = screen.getByTestId("quickpaste-search");
    await key({ key: "Enter" }, field);
    expect(backend.commands()).not.toContain("quickpaste_hide_paste_close");
    expect(quickState().pending?.text).toBe("pie");
    await act(async () => { release(); await settle(); });
    await waitFor(() => expect(backend.argsOf("quickpaste_hide_paste_close")).toEqual([{ historyId: "h3" }]));
  });

  it("another key drops a remembered Enter", async () => {
    findDelay = new Promise(() => {});
    await renderScreen();
    await key({ key: "a" });
    await key({ key: "p" });
    await key({ key: "Enter" }, screen.getByTestId("quickpaste-search"));
    expect(quickState().pending).not.toBeNull();
    await key({ key: "ArrowDown" }, screen.getByTestId("quickpaste-search"));
    expect(quickState().pending).toBeNull();
  });

  it("Arrow Up at the top opens the pinned list at its last entry; Arrow Down from there returns and closes it", async () => {
    await renderScreen();
    const button = await screen.findByTestId("pinned-button");
    expect(button.textContent).toBe("2 Pinned");
    await key({ key: "ArrowUp" });
    await screen.findByTestId("quickpaste-pinned");
    expect(selectedTexts()).toEqual(["pinned two"]);
    await key({ key: "Enter" });
    await waitFor(() => expect(backend.argsOf("quickpaste_hide_paste_close")).toEqual([{ historyId: "p2" }]));
    await key({ key: "ArrowDown" });
    expect(screen.queryByTestId("quickpaste-pinned")).toBeNull();
    expect(selectedTexts()).toEqual(["first text"]);
    // Once opened, the button is gone for the page's life.
    expect(screen.queryByTestId("pinned-button")).toBeNull();
  });

  it("clicks: double click chooses, Shift-click does nothing, a single click selects", async () => {
    await renderScreen();
    const third = screen.getByText("third apple pie");
    fireEvent.click(third, { shiftKey: true });
    expect(selectedTexts()).toEqual(["first text"]);
    fireEvent.click(third);
    expect(selectedTexts()).toEqual(["third apple pie"]);
    expect(backend.commands()).not.toContain("quickpaste_hide_paste_close");
    fireEvent.doubleClick(third);
    await waitFor(() => expect(backend.argsOf("quickpaste_hide_paste_close")).toEqual([{ historyId: "h3" }]));
  });

  it("after a capture during keyboard navigation the same entry stays selected", async () => {
    await renderScreen();
    await key({ key: "ArrowDown" });
    expect(selectedTexts()).toEqual(["second apple"]);
    rows = [historyRecord("h0", "brand new"), ...rows];
    await act(async () => { await queryClient.invalidateQueries({ queryKey: ["get_clipboard_history"] }); });
    await screen.findByText("brand new");
    expect(selectedTexts()).toEqual(["second apple"]);
  });

  it.each([
    ["the list's own scroll events after the key", true, (list: HTMLElement) => {
      vi.setSystemTime(Date.now() + 100);
      fireEvent.scroll(list);
    }],
    ["a scroll event 500 ms after the key, while it goes on", false, (list: HTMLElement) => {
      vi.setSystemTime(Date.now() + 500);
      fireEvent.scroll(list);
    }],
    ["a wheel turn right after the key", false, (list: HTMLElement) => {
      vi.setSystemTime(Date.now() + 50);
      fireEvent.wheel(list);
    }],
    ["a held pointer", false, (list: HTMLElement) => {
      fireEvent.pointerDown(list);
      vi.setSystemTime(Date.now() + 2000);
    }],
  ])("after %s, a capture scrolls the kept row into view: %s", async (_name, scrollsIntoView, scrolling) => {
    vi.useFakeTimers({ toFake: ["Date"] });
    const intoView = vi.fn();
    Element.prototype.scrollIntoView = intoView;
    await renderScreen();
    await key({ key: "ArrowDown" });
    expect(intoView).toHaveBeenCalledTimes(1);
    scrolling(screen.getByTestId("quickpaste-list"));
    rows = [historyRecord("h0", "brand new"), ...rows];
    await act(async () => { await queryClient.invalidateQueries({ queryKey: ["get_clipboard_history"] }); });
    await screen.findByText("brand new");
    expect(selectedTexts()).toEqual(["second apple"]);
    expect(intoView).toHaveBeenCalledTimes(scrollsIntoView ? 2 : 1);
    Reflect.deleteProperty(Element.prototype, "scrollIntoView");
  });

  it("each new search result starts at the top, unless the keyboard drives", async () => {
    const toTop = vi.mocked(Element.prototype.scrollTo);
    await renderScreen();
    await key({ key: "a" });
    await key({ key: "p" });
    await waitFor(() => expect(screen.getByTestId("found-pill").textContent).toBe("2 found"));
    expect(toTop).toHaveBeenCalledWith({ top: 0 });
    await key({ key: "ArrowDown" }, screen.getByTestId("quickpaste-search"));
    toTop.mockClear();
    rows = [historyRecord("h0", "apple again"), ...rows];
    await act(async () => { await queryClient.invalidateQueries({ queryKey: [FIND] }); });
    await waitFor(() => expect(screen.getByTestId("found-pill").textContent).toBe("3 found"));
    expect(toTop).not.toHaveBeenCalled();
  });

  it("shows \"No Clipboard History\" for an empty history, and Ctrl+1 then does nothing", async () => {
    rows = [];
    pinned = [];
    render(<QueryClientProvider client={queryClient}><QuickPasteScreen /></QueryClientProvider>);
    await screen.findByText("No Clipboard History");
    await key({ key: "1", code: "Digit1", ctrlKey: true });
    await settle();
    expect(backend.commands().filter((name) => name.includes("paste") || name.includes("copy"))).toEqual([]);
  });
});
