import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, onTestFinished, vi } from "vitest";
import { setNavigator } from "../../state/navigation";
import { queryClient } from "../../state/query_client";
import { TitleBar } from "../titlebar";
import { addBarSlots } from "../../components/bar_slots";
import { startTextService } from "../../i18n/service";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
import { mainBarSlots } from "../../pages/main_bar_slots";
import { collectionsStore, dashboardStore, initialDashboard } from "../../entities/clips/store";
import { board, clip, tab } from "../../test/clip_items";
import { clipboardHistoryStore, initialHistoryState, setHistoryState } from "../../entities/history/store";
import { handleHistoryKey } from "../history";
import { GlobalSearchField } from "./GlobalSearchField";
import { PAGE } from "./SearchResults";
import { searchState, searchStore } from "./store";
import { globalSearchUsed } from "../../state/page_subscriptions";

let backend: FakeBackend;
let navigated: string[];

const ITEMS = [
  board("b1", 0, { name: "Greetings", tabId: "t1" }),
  clip("c1", "b1", 0, { name: "Hello note", value: "hello there" }),
  clip("c2", "b1", 1, { name: "Signature", value: "kind notes" }),
  board("b2", 0, { name: "Notes", tabId: "t2" }),
  clip("c3", "b2", 0, { name: "Groceries", value: "milk" }),
];
const MENU = [
  { itemId: "m1", name: "Replies", parentId: null, orderNumber: 0, isActive: true, isDisabled: false, isClip: false, isFolder: true, isSeparator: false },
  { itemId: "m2", name: "Notes reply", value: "Thanks!", parentId: "m1", orderNumber: 0, isActive: true, isDisabled: false, isClip: false, isFolder: false, isSeparator: false },
];

beforeAll(async () => {
  await startTextService("en");
  globalThis.ResizeObserver ??= class { observe() {} unobserve() {} disconnect() {} } as unknown as typeof ResizeObserver;
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient.clear();
  localStorage.clear();
  settingsStore.setState(initialSettingsState());
  dashboardStore.setState(initialDashboard());
  clipboardHistoryStore.setState(initialHistoryState());
  collectionsStore.setState({ currentCollectionId: "c1", currentTab: "t1", tabs: [], clipItems: [] });
  searchStore.setState({ isOpen: false, text: "", term: "", lastTerm: "", group: "clips", selected: null });
  navigated = [];
  setNavigator((path) => { navigated.push(String(path)); });
  backend.on("get_active_collection_with_clips", () => ({
    collection: { collectionId: "c1" }, tabs: [tab("t1", 0, { tabName: "Main" }), tab("t2", 1, { tabName: "Later" })], clips: ITEMS,
  }));
  backend.on("get_active_collection_with_menu_items", () => ({ collection: { collectionId: "c1", title: "Mine" }, items: MENU }));
  backend.on("get_collections", () => [{ collectionId: "c1", title: "Mine", isEnabled: true, isSelected: true, createdAt: 1 }]);
  backend.on("is_autostart_enabled", () => false);
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const field = () => document.getElementById("global-search") as HTMLInputElement;
const panel = () => screen.queryByRole("dialog", { name: "Search" });
const key = (init: KeyboardEventInit) => act(() => { window.dispatchEvent(new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init })); });
const tabTexts = () => within(panel()!).getAllByRole("tab").map((node) => node.textContent);

async function renderField() {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "Date"] });
  render(<QueryClientProvider client={queryClient}><GlobalSearchField /></QueryClientProvider>);
}

async function typeTerm(text: string) {
  act(() => { fireEvent.focus(field()); });
  fireEvent.change(field(), { target: { value: text } });
  await act(() => vi.advanceTimersByTimeAsync(300));
}

describe("the search field in the bar", () => {
  it("has its id, placeholder and key icon, and '/' and Ctrl+K toggle the panel", async () => {
    const removeSlots = addBarSlots("main", mainBarSlots);
    onTestFinished(removeSlots);
    render(<QueryClientProvider client={queryClient}><TitleBar isHistoryWindow={false} /></QueryClientProvider>);
    const input = await screen.findByPlaceholderText("Search ...", {}, { timeout: 10_000 });
    expect(input.id).toBe("global-search");
    expect(screen.getByTitle("Press / key to search")).toBeTruthy();
    fireEvent.keyDown(document.body, { key: "/" });
    await screen.findByRole("dialog", { name: "Search" });
    expect(document.activeElement).toBe(input);
    expect(panel()!.textContent).toContain("Type what you looking for...");
    // "/" typed into the field is text, not a toggle.
    fireEvent.keyDown(input, { key: "/" });
    await act(() => Promise.resolve());
    expect(panel()).not.toBeNull();
    fireEvent.keyDown(input, { key: "k", code: "KeyK", ctrlKey: true });
    await vi.waitFor(() => expect(panel()).toBeNull(), { timeout: 5000 });
    expect(document.activeElement).not.toBe(input);
    // The bar's menus are a lazily loaded chunk: slow on a busy machine.
  }, 20_000);
});

describe("the search panel", () => {
  it("shows nothing and no counts for one character, then the groups with their counts", async () => {
    await renderField();
    await typeTerm("n");
    expect(tabTexts()).toEqual(["Clips", "Boards", "Menus"]);
    expect(panel()!.textContent).toContain("Type what you looking for...");
    await typeTerm("note");
    expect(tabTexts()).toEqual(["Clips1", "Boards1", "Menus1"]);
    expect(within(panel()!).getAllByTestId("clip-name").map((node) => node.textContent)).toEqual(["Hello note"]);
    expect(within(panel()!).getByTestId("search-board-title").textContent).toBe("GreetingsMain");
    await typeTerm("nothing like it");
    expect(panel()!.textContent).toContain("Nothing found in clips, boards or menus.");
  });

  it("switches to the first group with results and Tab moves between groups with results", async () => {
    await renderField();
    await typeTerm("reply");
    expect(within(panel()!).getByRole("tab", { selected: true }).textContent).toBe("Menus1");
    expect(within(panel()!).getAllByTestId("search-menu-entry").map((row) => [row.textContent, row.style.paddingLeft])).toEqual([["Replies", "8px"], ["Notes reply", "24px"]]);
    key({ key: "Tab" });
    expect(searchState().group).toBe("menus");
    fireEvent.click(within(panel()!).getByRole("tab", { name: /Clips/ }));
    expect(panel()!.textContent).toContain("Nothing found in clips.");
    key({ key: "Tab" });
    expect(searchState().group).toBe("menus");
  });

  it("Enter copies the selected clip 800 ms after the choice and closes the panel a second after it", async () => {
    await renderField();
    await typeTerm("note");
    key({ key: "ArrowUp" });
    expect(panel()!.querySelector("[data-selected]")?.textContent).toContain("Hello note");
    key({ key: "Enter" });
    await act(() => vi.advanceTimersByTimeAsync(799));
    expect(backend.argsOf("copy_clip_item")).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(backend.argsOf("copy_clip_item")).toEqual([{ itemId: "c1", copyFromMenu: false }]);
    expect(panel()).not.toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(200));
    expect(panel()).toBeNull();
    expect(searchState()).toMatchObject({ isOpen: false, text: "", lastTerm: "note" });
  });

  it("Enter on a menu entry copies it without the clip marks; on a board shows its tab on the history route", async () => {
    await renderField();
    await typeTerm("reply");
    key({ key: "ArrowDown" });
    key({ key: "ArrowDown" });
    key({ key: "Enter" });
    expect(dashboardStore.getState().copiedItem).toBe("");
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(backend.argsOf("copy_clip_item")).toEqual([{ itemId: "m2", copyFromMenu: false }]);
    expect(panel()).toBeNull();

    await typeTerm("notes");
    expect(searchState().group).toBe("boards");
    key({ key: "ArrowDown" });
    key({ key: "Enter" });
    expect(navigated).toEqual(["/history"]);
    expect(collectionsStore.getState().currentTab).toBe("t2");
    expect(panel()).toBeNull();
  });

  it("marks the term in found clips' names, and Locate Clip shows the clip on its tab", async () => {
    await renderField();
    await typeTerm("GRO");
    const card = within(panel()!).getByText((_text, node) => node?.getAttribute("data-testid") === "clip-name" && node.textContent === "Groceries");
    expect(within(card).getAllByTestId("clip-name-hit").map((node) => node.textContent)).toEqual(["Gro"]);
    fireEvent.click(within(panel()!).getByTestId("clip-locate"));
    expect(panel()).toBeNull();
    expect(navigated).toEqual(["/history"]);
    expect(collectionsStore.getState().currentTab).toBe("t2");
    expect(dashboardStore.getState()).toMatchObject({ locatedClipId: "c3", openClipIds: ["c3"] });
  });

  it("Escape and the dimmed background close it; clicks in the panel do not; other keys stay with the page", async () => {
    await renderField();
    await typeTerm("note");
    const seen = vi.fn();
    window.addEventListener("keydown", seen);
    key({ key: "PageDown" });
    key({ key: "x" });
    window.removeEventListener("keydown", seen);
    expect(seen.mock.calls.map(([event]) => (event as KeyboardEvent).key)).toEqual(["x"]);
    fireEvent.mouseDown(panel()!);
    expect(panel()).not.toBeNull();
    fireEvent.mouseDown(screen.getByTestId("global-search-backdrop"));
    expect(panel()).toBeNull();
    await typeTerm("note");
    key({ key: "Escape" });
    expect(panel()).toBeNull();
  });

  it("draws long lists a page at a time and draws up to the selection", async () => {
    const many = Array.from({ length: 150 }, (_, at) => ({ ...MENU[1], itemId: `x${at}`, name: `Many ${at}`, parentId: null, orderNumber: at }));
    backend.on("get_active_collection_with_menu_items", () => ({ collection: { collectionId: "c1", title: "Mine" }, items: many }));
    await renderField();
    await typeTerm("many");
    expect(tabTexts()).toEqual(["Clips0", "Boards0", "Menus99+"]);
    expect(within(panel()!).getAllByTestId("search-menu-entry")).toHaveLength(PAGE);
    key({ key: "ArrowUp" });
    expect(within(panel()!).getAllByTestId("search-menu-entry")).toHaveLength(150);
    expect(panel()!.querySelector("[data-selected]")?.textContent).toBe("Many 149");
  });

  it("the page events type a character in and close it", async () => {
    await renderField();
    act(() => { window.dispatchEvent(new CustomEvent("type-in-global-search", { detail: "g" })); });
    expect(panel()).not.toBeNull();
    expect(field().value).toBe("g");
    expect(document.activeElement).toBe(field());
    expect(field().selectionStart).toBe(1);
    act(() => { window.dispatchEvent(new CustomEvent("close-global-search")); });
    expect(panel()).toBeNull();
    expect(field().value).toBe("");
  });

  it("a letter typed while a board has the keyboard goes to the global search", async () => {
    await renderField();
    setHistoryState({ focusArea: "board" });
    const context = { isSearchActive: false, pinned: [], focusSearch: vi.fn(), isMenuOpen: () => false };
    act(() => { expect(handleHistoryKey(new KeyboardEvent("keydown", { key: "q" }), context)).toBe(true); });
    expect(context.focusSearch).not.toHaveBeenCalled();
    expect(clipboardHistoryStore.getState().focusArea).toBeNull();
    expect(field().value).toBe("q");
  });

  it("records a search once its settled term has more than one non-blank character", async () => {
    const used = vi.fn();
    const stop = globalSearchUsed.subscribe(used);
    await renderField();
    for (const text of ["a", " a ", "ab", "ab", "abc"]) await typeTerm(text);
    stop();
    expect(used).toHaveBeenCalledTimes(2);
  });

  it("the options switch the name-only search and auto close", async () => {
    await renderField();
    await typeTerm("milk");
    expect(tabTexts()).toEqual(["Clips0", "Boards0", "Menus0"]);
    fireEvent.click(within(panel()!).getByTitle("Search Options"));
    expect(panel()!.textContent).toContain("Excludes clip or menu values");
    fireEvent.click(within(panel()!).getByRole("switch", { name: "Search Name or Label Only" }));
    await act(() => vi.advanceTimersByTimeAsync(10));
    expect(backend.argsOf("update_setting").map((args) => (args.setting as { name: string }).name)).toEqual(["isSearchNameOrLabelOnly"]);
    expect(tabTexts()).toEqual(["Clips1", "Boards0", "Menus0"]);

    // With auto close on, the card's own copy button closes the panel a second later.
    fireEvent.click(within(panel()!).getByRole("switch", { name: "Auto Close on Copy & Paste" }));
    await act(() => vi.advanceTimersByTimeAsync(10));
    fireEvent.click(within(panel()!).getByTestId("clip-copy"));
    await act(() => vi.advanceTimersByTimeAsync(999));
    expect(panel()).not.toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(panel()).toBeNull();
    expect(backend.argsOf("copy_clip_item")).toEqual([{ itemId: "c3", copyFromMenu: false }]);
  });
});
