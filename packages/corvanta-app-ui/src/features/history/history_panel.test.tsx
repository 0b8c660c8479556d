import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../../state/query_client";
import { setNavigator } from "../../state/navigation";
import { startTextService, texts } from "../../i18n/service";
import { settingsStore, initialSettingsState } from "../../state/settings";
import { giveElementsASize, historyRecord } from "../../test/history_rows";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { clearHistory } from "./actions";
import { CLEAR_ALL } from "./clearing";
import type { HistoryEntry } from "../../entities/history/entries";
import { entryMenuItems } from "./entry_menu";
import { EntryMenu } from "./EntryMenu";
import { HistoryPanel } from "./HistoryPanel";
import { handleHistoryKey } from "./keys";
import { clipboardHistoryStore, initialHistoryState, setHistoryState } from "../../entities/history/store";
import { signalStore } from "../../state/signal_store";
import { uiStore } from "../../state/ui_store";

const NOW = Date.now();
const { trackDaily } = vi.hoisted(() => ({ trackDaily: vi.fn() }));
vi.mock("../analytics/track", () => ({ track: vi.fn(), trackDaily }));


let backend: FakeBackend;
let rows: HistoryEntry[];

beforeAll(async () => {
  await startTextService("en");
  giveElementsASize(600, 320);
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient.clear();
  clipboardHistoryStore.setState(initialHistoryState());
  settingsStore.setState(initialSettingsState());
  rows = [historyRecord("h1", "first text"), historyRecord("h2", "second apple"), historyRecord("h3", "third apple pie")];
  backend.on("get_clipboard_history", (args) => rows.slice(Number(args.offset ?? 0), Number(args.offset ?? 0) + Number(args.limit)));
  backend.on("get_clipboard_history_pinned", () => []);
  backend.on("find_clipboard_histories_by_value_or_filters", (args) =>
    rows.filter((row) => (row.value ?? "").includes(String(args.query))));
  backend.on("delete_clipboard_history_by_ids", (args) => {
    rows = rows.filter((row) => !(args.historyIds as string[]).includes(row.historyId));
    return "ok";
  });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  window.isHistoryWindow = undefined;
});

function renderPanel() {
  return render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={["/history"]}><HistoryPanel /></MemoryRouter>
    </QueryClientProvider>,
  );
}

const rowTexts = () => screen.queryAllByTestId("entry-text").map((node) => node.textContent);

describe("the history panel", () => {
  it("lists the entries, narrows by search and deletes after a confirming second click", async () => {
    const user = userEvent.setup();
    renderPanel();
    await waitFor(() => expect(rowTexts()).toEqual(["first text", "second apple", "third apple pie"]));
    expect(backend.argsOf("get_clipboard_history")[0]).toEqual({ limit: 50, offset: 0 });

    await user.type(screen.getByTestId("history-search"), "apple");
    await waitFor(() => expect(rowTexts()).toEqual(["second apple", "third apple pie"]));
    expect(screen.getByTestId("found-pill").textContent).toBe("2 found");

    const row = document.querySelector("[data-history-id=h2] [role=button]")!;
    await act(async () => row.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, clientX: 5, clientY: 5 })));
    const menu = await screen.findByTestId("entry-menu");
    await user.click(within(menu).getByText("Delete"));
    expect(backend.commands()).not.toContain("delete_clipboard_history_by_ids");
    await user.click(within(menu).getByText("Click to Confirm"));
    await waitFor(() => expect(rowTexts()).toEqual(["third apple pie"]));
    expect(backend.argsOf("delete_clipboard_history_by_ids")).toEqual([{ historyIds: ["h2"] }]);
    expect(backend.emitted("update-history-items-quickpaste")).toEqual([{ historyIds: ["h2"], isAutoUpdateEnabled: true }]);
  }, 30_000);

  it("steps through the pinned entries with the keys in the order the section shows them", async () => {
    backend.on("get_clipboard_history_pinned", () => [
      historyRecord("p2", "pinned second", { isPinned: true, pinnedOrderNumber: 2 }), historyRecord("p1", "pinned first", { isPinned: true, pinnedOrderNumber: 1 })]);
    renderPanel();
    await waitFor(() => expect(screen.getByTestId("pinned-section").textContent).toContain("2 Pinned"));
    await waitFor(() => expect(rowTexts()).toContain("first text"));
    const key = (init: KeyboardEventInit) => act(() => { window.dispatchEvent(new KeyboardEvent("keydown", { bubbles: true, ...init })); });
    key({ key: "ArrowDown" });
    key({ key: "ArrowUp" });
    expect(clipboardHistoryStore.getState()).toMatchObject({ focusArea: "pinned", pinnedIndex: 1 });
    // The closed section opened for the keyboard, its ring on the entry Enter copies.
    expect(document.querySelector("[data-testid=pinned-section] .ring-blue-400")?.textContent).toContain("pinned second");
    key({ key: "Enter" });
    await waitFor(() => expect(backend.argsOf("copy_history_item")).toEqual([{ historyId: "p2" }]), { timeout: 2000 });
    expect(uiStore.getState().isShowHistoryPinned).toBe(false);
  });

  it("shows an entry once when the next page repeats it after a copy moved the list down", async () => {
    backend.on("get_clipboard_history", (args) => (Number(args.offset ?? 0) === 0 ? rows.slice(0, 2) : Number(args.offset) === 2 ? rows.slice(1, 3) : []));
    renderPanel();
    await waitFor(() => expect(rowTexts()).toEqual(["first text", "second apple", "third apple pie"]));
    expect(document.querySelectorAll("[data-history-id=h2]")).toHaveLength(1);
  });

  it("shows No Clipboard History only once the first page has loaded, and Nothing found for an empty search", async () => {
    rows = [];
    let answer: (value: unknown) => void = () => {};
    backend.on("get_clipboard_history", () => new Promise((resolve) => { answer = resolve; }));
    renderPanel();
    await settle();
    expect(screen.queryByTestId("no-history")).toBeNull();
    await act(async () => answer([]));
    await waitFor(() => expect(screen.getByTestId("no-history").textContent).toBe("No Clipboard History"));
    setHistoryState({ searchText: "zz", debouncedText: "zz" });
    await waitFor(() => expect(screen.getByTestId("found-pill").textContent).toBe("Nothing found"));
  });

  it("holds a capture back while automatic update is off and only raises the pill", async () => {
    settingsStore.setState({ isHistoryAutoUpdateOnCaputureEnabled: false });
    renderPanel();
    await waitFor(() => expect(rowTexts()).toHaveLength(3));
    rows = [historyRecord("h0", "new one", { updatedAt: NOW + 5000 }), ...rows];
    await act(async () => { await queryClient.invalidateQueries({ queryKey: ["get_clipboard_history"] }); });
    await waitFor(() => expect(screen.getByText(/new clips/).textContent).toContain("+1"));
    expect(rowTexts()).toEqual(["first text", "second apple", "third apple pie"]);
    await userEvent.setup().click(screen.getByText(/new clips/));
    await waitFor(() => expect(rowTexts()[0]).toBe("new one"));
  }, 30_000);
});

describe("the entry menu", () => {
  const context = { isSelected: false, isInLargeView: false, isSpecialEnabled: true };
  it.each([
    ["plain text", historyRecord("h1", "hi"), ["Select", "Copy & Paste", "Paste Delay", "Special", "View", "Pin", "Star", "Add to", "Mask Secret", "Save as Text File", "Delete"]],
    ["an image", historyRecord("h1", "", { isImage: true, isText: false }), ["Select", "Copy & Paste", "Paste Delay", "View", "Pin", "Star", "Add to", "Save as Image File", "Delete"]],
    ["a bare link without card", historyRecord("h1", "https://a.b", { isLink: true, isText: true, arrLinks: ["https://a.b"] }),
      ["Select", "Copy & Paste", "Paste Delay", "Special", "View", "Add Link Card", "Pin", "Star", "Add to", "Save as Text File", "Delete"]],
    ["a linked mp3 with a card, pinned and starred", historyRecord("h1", "https://a.b/x.mp3", {
      isLink: true, arrLinks: ["https://a.b/x.mp3"], isPinned: true, isFavorite: true, linkMetadata: { linkTitle: "T", linkDomain: "a.b" } as HistoryEntry["linkMetadata"] }),
    ["Select", "Copy & Paste", "Paste Delay", "Special", "View", "Remove Link Card", "UnPin", "Remove Star", "Add to", "Save as Mp3 File", "Delete"]],
    ["masked code from an application", historyRecord("h1", "x = 1", { detectedLanguage: "python", isMasked: true, copiedFromApp: "Editor" }),
      ["Select", "Copy & Paste", "Paste Delay", "Special", "View", "Pin", "Star", "Add to", "Source", "Unmask Secret", "Detected Language", "Save as Text File", "Delete"]],
  ])("for %s", (_name, entry, items) => expect(entryMenuItems(entry, context)).toEqual(items));

  it.each([
    ["a star that is stored counts as a use", false, "ok", [["History Starred", "history_starred"]]],
    ["a removed star does not", true, "ok", []],
    ["a star the back end refused does not", false, "error", []],
  ])("%s", async (_name, isFavorite, answer, counted) => {
    trackDaily.mockClear();
    backend.on("update_clipboard_history_by_id", () => answer);
    render(<QueryClientProvider client={queryClient}><EntryMenu entry={historyRecord("h1", "hi", { isFavorite })} x={0} y={0} onClose={() => {}} /></QueryClientProvider>);
    fireEvent.click(screen.getByRole("menuitem", { name: isFavorite ? "Remove Star" : "Star" }));
    await waitFor(() => expect(backend.argsOf("update_clipboard_history_by_id")).toEqual([{ historyId: "h1", updatedData: { historyId: "h1", isFavorite: !isFavorite } }]));
    await settle();
    expect(trackDaily.mock.calls.filter(([name]) => name !== "Search Used")).toEqual(counted);
  });

  it("reads Deselect, Close and no Special as the context says", () => {
    expect(entryMenuItems(historyRecord("h1", "hi"), { isSelected: true, isInLargeView: true, isSpecialEnabled: false }).slice(0, 4))
      .toEqual(["Deselect", "Copy & Paste", "Paste Delay", "Close"]);
  });
});

describe("the history keys", () => {
  const context = () => ({ isSearchActive: false, pinned: [] as HistoryEntry[], focusSearch: vi.fn(), isMenuOpen: () => false });
  const press = (init: KeyboardEventInit, keys = context()) => handleHistoryKey(new KeyboardEvent("keydown", init), keys);

  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["setTimeout", "setInterval", "requestAnimationFrame", "Date"] });
    setHistoryState({ clipboardHistory: Array.from({ length: 12 }, (_, i) => historyRecord(`h${i + 1}`, `v${i + 1}`)) });
  });

  it.each([
    ["Ctrl+1 copies the first entry", { key: "1", code: "Digit1", ctrlKey: true }, "copy_history_item", { historyId: "h1" }],
    ["Ctrl+0 copies the tenth entry", { key: "0", code: "Digit0", ctrlKey: true }, "copy_history_item", { historyId: "h10" }],
    ["Ctrl+Alt+2 pastes the second entry", { key: "2", code: "Digit2", ctrlKey: true, altKey: true }, "copy_paste_history_item", { historyId: "h2", delay: 0 }],
  ])("%s", async (_name, init, command, args) => {
    expect(press(init)).toBe(true);
    await vi.advanceTimersByTimeAsync(1000);
    expect(backend.argsOf(command)).toEqual([args]);
  });

  it("does nothing for Ctrl+0 with fewer than ten entries", async () => {
    setHistoryState({ clipboardHistory: [historyRecord("h1", "a")] });
    press({ key: "0", code: "Digit0", ctrlKey: true });
    await vi.advanceTimersByTimeAsync(1000);
    expect(backend.commands()).toEqual([]);
  });

  it("moves, selects with Space and copies with Enter", async () => {
    press({ key: "ArrowDown" });
    press({ key: "ArrowDown" });
    expect(clipboardHistoryStore.getState().keyboardId).toBe("h2");
    press({ key: " " });
    expect(clipboardHistoryStore.getState()).toMatchObject({ selectedIds: ["h2"], keyboardId: "h3" });
    press({ key: "PageDown" });
    expect(clipboardHistoryStore.getState().keyboardId).toBe("h8");
    press({ key: "Enter" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(backend.argsOf("copy_history_item")).toEqual([{ historyId: "h8" }]);
    expect(clipboardHistoryStore.getState().focusArea).toBeNull();
  });

  it("Arrow Up from the first entry goes into the search text when it holds text", () => {
    const keys = context();
    setHistoryState({ focusArea: "history", keyboardId: "h1", searchText: "ab" });
    press({ key: "ArrowUp" }, keys);
    expect(keys.focusSearch).toHaveBeenCalled();
  });

  it.each([
    ["main", "navigates to the history settings", { isHistoryEnabled: true }, "/app-settings/history"],
    ["history", "switches capture off", { isHistoryEnabled: false }, null],
  ] as const)("Alt+H in the %s window %s, once", async (kind, _what, settingsAfter, route) => {
    window.isHistoryWindow = kind === "history";
    const navigate = vi.fn();
    setNavigator(navigate);
    press({ key: "h", code: "KeyH", altKey: true });
    await vi.advanceTimersByTimeAsync(10);
    expect(navigate.mock.calls.map((call) => call[0])).toEqual(route ? [route] : []);
    expect(settingsStore.getState()).toMatchObject(route ? { isHistoryEnabled: true } : settingsAfter);
    expect(backend.argsOf("update_setting")).toHaveLength(route ? 0 : 1);
  });

  it("Alt+Arrow Down opens the keyboard entry's menu 50 px right of and 20 px below its row's corner", () => {
    const keys = { ...context(), openMenu: vi.fn() };
    document.body.innerHTML = '<div data-history-list><div data-history-id="h2"><div data-history-row></div></div></div>';
    document.querySelector<HTMLElement>("[data-history-row]")!.getBoundingClientRect = () => ({ left: 100, top: 200 }) as DOMRect;
    setHistoryState({ focusArea: "history", keyboardId: "h2" });
    expect(press({ key: "ArrowDown", altKey: true }, keys)).toBe(true);
    expect(keys.openMenu).toHaveBeenCalledWith(expect.objectContaining({ historyId: "h2" }), 150, 220);
    expect(clipboardHistoryStore.getState().keyboardId).toBe("h2");
    document.body.innerHTML = "";
  });

  it.each([
    ["Arrow Right opens the large view", false, "ArrowRight", "h3"],
    ["Arrow Left closes it", false, "ArrowLeft", null],
    ["with swapped panels Arrow Left opens it", true, "ArrowLeft", "h3"],
    ["with swapped panels Arrow Right closes it", true, "ArrowRight", null],
  ])("%s", (_name, swapped, key, shown) => {
    uiStore.getState().set({ isSwapPanels: swapped });
    signalStore.setState({ showLargeViewHistoryId: (key === "ArrowRight") === swapped ? "h1" : null });
    setHistoryState({ focusArea: "history", keyboardId: "h3" });
    press({ key });
    expect(signalStore.getState().showLargeViewHistoryId).toBe(shown);
    uiStore.getState().set({ isSwapPanels: false });
  });

  it("deletes the keyboard entry by key and moves to the next", async () => {
    settingsStore.setState({ deleteConfirmation: "doNotAsk" });
    backend.on("delete_clipboard_history_by_ids", () => "ok");
    setHistoryState({ focusArea: "history", keyboardId: "h3" });
    press({ key: "Delete" });
    await vi.advanceTimersByTimeAsync(10);
    expect(backend.argsOf("delete_clipboard_history_by_ids")).toEqual([{ historyIds: ["h3"] }]);
    expect(clipboardHistoryStore.getState().keyboardId).toBe("h4");
  });
});

describe("clearing all history", () => {
  const FIRST = "Do you really want to remove ALL clipboard history items?";
  const SECOND = "Please confirm your action!";
  const DONE = "All done! History's been cleared.";
  it.each([
    ["cancelled at the first question", [false], [FIRST], false],
    ["cancelled at the second question", [true, false], [FIRST, SECOND], false],
    ["confirmed twice", [true, true, null], [FIRST, SECOND, DONE], true],
  ])("%s", async (_name, answers, messages, cleared) => {
    settingsStore.setState({ isKeepPinnedOnClearEnabled: true, isKeepStarredOnClearEnabled: false });
    const queue = [...answers];
    backend.on("plugin:dialog|message", () => queue.shift() ?? null);
    await clearHistory(CLEAR_ALL);
    const sent = backend.argsOf("plugin:dialog|message");
    expect(sent.map((args) => args.message)).toEqual(messages);
    expect(sent.map((args) => args.title)).toEqual(["Clear All Clipboard History", "Confirm Clear All History", "Success"].slice(0, messages.length));
    expect(sent.slice(0, 2).map((args) => args.okButtonLabel)).toEqual(["Clear All Clipboard History", "Confirm"].slice(0, Math.min(2, messages.length)));
    expect(backend.argsOf("clear_clipboard_history_older_than")).toEqual(cleared ? [{ durationType: "days", olderThen: "0", keepPinned: true, keepStarred: false }] : []);
  });

  it("sends the keep flags from the history window too", async () => {
    window.isHistoryWindow = true;
    backend.on("plugin:dialog|message", () => true);
    await clearHistory({ durationType: "days", amount: "1", kind: "recent" });
    expect(backend.argsOf("clear_recent_clipboard_history")).toEqual([{ durationType: "days", duration: "1", keepPinned: false, keepStarred: false }]);
  });
});

describe("the entry menu's special copy", () => {
  afterEach(() => texts.changeLanguage("en"));

  it("shows the catalogue's categories, converter groups and operations as texts of their namespace", async () => {
    await texts.changeLanguage("de");
    texts.addResourceBundle("de", "specialCopyPaste", { "Text Case": "Schreibweise", "UPPER CASE": "GROSSBUCHSTABEN", "HTML": "HTML-Gruppe" }, true, true);
    render(<MemoryRouter><EntryMenu entry={historyRecord("h1", "abc")} x={0} y={0} onClose={() => {}} /></MemoryRouter>);
    const openSubMenu = (label: string) => fireEvent.mouseEnter(screen.getByText(label).closest("[role=none]")!);
    openSubMenu(texts.t("Special Copy", { ns: "contextMenus" }));
    openSubMenu("Schreibweise");
    expect(screen.getByText("GROSSBUCHSTABEN")).toBeTruthy();
    // The others come from the German file.
    expect(screen.getByText("kleinbuchstaben")).toBeTruthy();
    openSubMenu("Formatumwandlung");
    expect(screen.getByText("HTML-Gruppe")).toBeTruthy();
  });
});
