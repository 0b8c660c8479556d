import { focusManager, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../i18n/service";
import { settingsStore } from "../../state/settings";
import { settle, type FakeBackend } from "../../test/fake_backend";
import { copyClip } from "../../entities/clips/actions";
import { clipMenuEntries } from "./clip_menu";
import { clipboardHistoryStore } from "../../entities/history/store";
import { dropOutcome, onHistoryDroppedOnClip, runDrop, HISTORY_DRAG_TYPE } from "../history";
import { dropHistoryOnClip } from "./history_drop";
import type { ClipItem } from "../../entities/clips/tree";
import { signalStore } from "../../state/signal_store";
import { requestClipDelete } from "./deleting";
import { collectionsStore, setDashboard, dashboardStore } from "../../entities/clips/store";
import { freshDashboard, renderDashboard } from "./test_dashboard";
import { board, clip, tab } from "../../test/clip_items";
import { queryClient } from "../../state/query_client";
import { useBarServices, BarServicesProvider } from "../titlebar";

let backend: FakeBackend;
let items = [board("A", 0, { name: "Work" }), board("B", 1, { name: "Home" }), clip("a1", "A", 0, { name: "Greeting", value: "hello" }), clip("a2", "A", 1, { name: "Address" })];
const tabs = [tab("t1", 0, { tabName: "Main" }), tab("t2", 1, { tabName: "", tabIsHidden: false })];

beforeAll(async () => { await startTextService("en"); });

beforeEach(() => {
  backend = freshDashboard(() => ({ tabs, clips: items }));
  items = [board("A", 0, { name: "Work" }), board("B", 1, { name: "Home" }), clip("a1", "A", 0, { name: "Greeting", value: "hello" }), clip("a2", "A", 1, { name: "Address" })];
  backend.on("create_tab", () => "newTabId00000000000");
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});


describe("the clips dashboard", () => {
  it("shows the tabs, the current tab's boards and their clips with the tour marks", async () => {
    const { container } = renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("board-name").map((node) => node.textContent)).toEqual(["Work", "Home"]));
    expect(screen.getAllByTestId("tab").map((node) => node.textContent)).toEqual(["Main", "Tab 2"]);
    expect(within(screen.getAllByTestId("board")[0]).getAllByTestId("clip-name").map((node) => node.textContent)).toEqual(["Greeting", "Address"]);
    const selectors = [".clips-dashboard-panel_tour", "#dashboard-tabs_tour", "#dashboard-tabs-create-button_tour", "#dashboard-tabs-context-menu_tour", ".board-panel_tour", ".board-panel-header_tour", ".clip_tour"];
    expect(selectors.filter((selector) => container.querySelector(selector) === null)).toEqual([]);
  });

  it("creates a tab only with a name of 2 to 50 characters, numbered after the others", async () => {
    const user = userEvent.setup();
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("tab")).toHaveLength(2));
    await user.click(screen.getByTestId("add-new"));
    await user.click(screen.getByRole("menuitem", { name: "Add Tab" }));
    const field = screen.getByLabelText("Tab name");
    await user.type(field, "x{Enter}");
    expect(screen.getByRole("alert").textContent).toBe("Too short");
    await user.paste("y".repeat(50));
    await user.keyboard("{Enter}");
    expect(screen.getByRole("alert").textContent).toBe("Too long");
    expect(backend.commands()).not.toContain("create_tab");
    await user.clear(field);
    await user.type(field, "Ok{Enter}");
    await settle();
    expect(backend.argsOf("create_tab")).toEqual([{ tab: { tabName: "Ok", tabColor: null, collectionId: "c1", tabOrderNumber: 3 } }]);
  }, 20_000);

  it("refuses to delete a tab that still has boards", async () => {
    const user = userEvent.setup();
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("tab")).toHaveLength(2));
    await user.click(screen.getByTestId("tabs-menu"));
    await user.click(screen.getByRole("menuitem", { name: "Edit Tabs" }));
    await user.click(screen.getAllByTitle("Delete tab")[0]);
    await settle();
    expect(backend.argsOf("plugin:dialog|message")[0]).toMatchObject({ title: "Tab is Not Empty" });
    expect(backend.commands()).not.toContain("delete_tab");
  });

  it("copies a clip once for two quick copies, after the 800 ms wait", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "requestAnimationFrame"] });
    const first = copyClip("a1");
    void copyClip("a1");
    await vi.advanceTimersByTimeAsync(799);
    expect(backend.commands()).not.toContain("copy_clip_item");
    await vi.advanceTimersByTimeAsync(50);
    expect(await first).toBe(true);
    expect(backend.argsOf("copy_clip_item")).toEqual([{ itemId: "a1", copyFromMenu: false }]);
  });

  it("selects the clips with Tab and copies the keyboard-selected one with Enter", async () => {
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(2));
    fireEvent.keyDown(window, { key: "Tab" });
    fireEvent.keyDown(window, { key: "ArrowDown" });
    expect(dashboardStore.getState().keys).toMatchObject({ focusArea: "board", boardId: "A", clipId: "a2" });
    fireEvent.keyDown(window, { key: "Enter" });
    expect(dashboardStore.getState().keys.focusArea).toBeNull();
    await waitFor(() => expect(backend.argsOf("copy_clip_item")).toEqual([{ itemId: "a2", copyFromMenu: false }]), { timeout: 2000 });
  });

  it("opens the keyboard-selected clip's menu with Alt+Arrow Down, by its card", async () => {
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(2));
    fireEvent.keyDown(window, { key: "Tab" });
    fireEvent.keyDown(window, { key: "ArrowDown" });
    const card = document.querySelector<HTMLElement>("[data-clip-id=a2]")!;
    card.getBoundingClientRect = () => ({ left: 300, top: 120 }) as DOMRect;
    fireEvent.keyDown(window, { key: "ArrowDown", altKey: true });
    const menu = await screen.findByTestId("clip-menu");
    expect(within(menu).getByRole("menuitem", { name: "Edit Clip" })).toBeTruthy();
    expect([menu.style.left, menu.style.top]).toEqual(["350px", "140px"]);
    expect(dashboardStore.getState().keys).toMatchObject({ focusArea: "board", clipId: "a2" });
  });

  it.each([
    ["a press held a second organizes the card's board, and its click copies nothing", 9, 1000, "A"],
    ["a press let go earlier does not", 0, 999, null],
    ["a press that moves 10 px does not", 10, 1000, null],
  ])("%s", async (_name, moved, held, organized) => {
    settingsStore.setState({ isSingleClickToCopyPaste: true });
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(2));
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const card = document.querySelector("[data-clip-id=a1] [role=button]")!;
    fireEvent.pointerDown(card, { button: 0, clientX: 10, clientY: 10 });
    fireEvent.pointerMove(window, { clientX: 10 + moved, clientY: 10 });
    act(() => { vi.advanceTimersByTime(held); });
    expect(dashboardStore.getState().organizedBoardId).toBe(organized);
    fireEvent.pointerUp(window);
    fireEvent.click(card);
    act(() => { vi.advanceTimersByTime(1000); });
    vi.useRealTimers();
    await settle();
    expect(backend.commands().includes("copy_clip_item")).toBe(organized === null);
  });

  it("switches tabs with Alt+digit over the visible tabs only", async () => {
    tabs[0] = { ...tabs[0], tabIsHidden: true };
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("tab")).toHaveLength(1));
    fireEvent.keyDown(window, { key: "1", code: "Digit1", altKey: true });
    expect(collectionsStore.getState().currentTab).toBe("t2");
    fireEvent.keyDown(window, { key: "1", code: "Digit1", altKey: true, ctrlKey: true });
    tabs[0] = { ...tabs[0], tabIsHidden: false };
  });
});

describe("the collections list", () => {
  let select: (collectionId: string) => void = () => {};
  function CollectionsMenu() {
    const services = useBarServices();
    select = services.selectCollection;
    return <span data-testid="bar-collections">{services.collections.map((collection) => collection.title).join()}</span>;
  }
  const asked = () => backend.commands().filter((command) => command === "get_collections").length;

  it("is asked once by the title bar, the window showing and the dashboard together, and again after a change", async () => {
    render(<QueryClientProvider client={queryClient}><BarServicesProvider withCollections><CollectionsMenu /></BarServicesProvider></QueryClientProvider>);
    await waitFor(() => expect(screen.getByTestId("bar-collections").textContent).toBe("Mine"));
    focusManager.setFocused(false);
    focusManager.setFocused(true);
    focusManager.setFocused(undefined);
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("board-name")).toHaveLength(2));
    await settle();
    expect(collectionsStore.getState().collections.map((collection) => collection.title)).toEqual(["Mine"]);
    expect(asked()).toBe(1);

    backend.on("get_collections", () => [{ collectionId: "c1", title: "Mine", isSelected: false }, { collectionId: "c2", title: "Other", isSelected: true }]);
    select("c2");
    await waitFor(() => expect(screen.getByTestId("bar-collections").textContent).toBe("Mine,Other"));
    expect(asked()).toBe(2);
  });
});

describe("the selection and names", () => {
  it("pins only the selected clips, then clears the selection", async () => {
    const user = userEvent.setup();
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(2));
    setDashboard({ selectedIds: ["a2", "A", "a1"] });
    await user.click(await screen.findByTestId("selection-button"));
    await user.click(screen.getByRole("menuitem", { name: "Pin Selected" }));
    await waitFor(() => expect(backend.argsOf("update_items_by_ids")).toEqual([{ itemIds: ["a2", "a1"], updatedData: { isPinned: true } }]));
    await waitFor(() => expect(dashboardStore.getState().selectedIds).toEqual([]));
  });

  it("opens a path clip from its name only when the path exists", async () => {
    items = [board("A", 0), clip("p1", "A", 0, { name: "Missing", value: "/no/such", isPath: true }), clip("p2", "A", 1, { name: "Root", value: "/", isPath: true })];
    backend.on("check_path", (args) => { if (args.path !== "/") throw "Path does not exist"; return "Folder"; });
    const user = userEvent.setup();
    renderDashboard();
    await user.click(await screen.findByText("Missing"));
    await waitFor(() => expect(backend.argsOf("plugin:dialog|message")[0]).toMatchObject({ message: "Provided path /no/such might be invalid!" }));
    await user.click(screen.getByText("Root"));
    await waitFor(() => expect(backend.argsOf("open_path_or_app")).toEqual([{ path: "/" }]));
  });
});

describe("history entries dropped on a board", () => {
  it("make one clip each for the selection and the dragged entry, named from the entry", async () => {
    let next = 0;
    backend.on("create_item", () => `newClip${++next}`);
    clipboardHistoryStore.setState({
      clipboardHistory: ["h1", "h2", "h3", "h4"].map((historyId) => ({ historyId, value: `text of ${historyId}`, linkMetadata: null }) as never),
      selectedIds: ["h1", "h2", "h3"],
    });
    renderDashboard();
    const target = (await screen.findAllByTestId("board"))[1];
    const dataTransfer = { types: [HISTORY_DRAG_TYPE], getData: () => "h4" };
    fireEvent.dragOver(target, { dataTransfer });
    fireEvent.drop(target, { dataTransfer });
    await waitFor(() => expect(backend.argsOf("create_item")).toHaveLength(4));
    const made = backend.argsOf("create_item").map((args) => args.item as Record<string, unknown>);
    expect(made.map((item) => [item.historyId, item.name, item.parentId, item.borderWidth, item.isClip])).toEqual(
      ["h1", "h2", "h3", "h4"].map((id) => [id, `text of ${id}`, "B", 2, true]));
  });

  it("make clips when the history list's held drag drops them on a board", async () => {
    let next = 0;
    backend.on("create_item", () => `newClip${++next}`);
    clipboardHistoryStore.setState({ clipboardHistory: ["h1", "h2"].map((historyId) => ({ historyId, value: `text of ${historyId}`, linkMetadata: null }) as never) });
    renderDashboard();
    await screen.findAllByTestId("board");
    act(() => clipboardHistoryStore.setState({ draggingId: "h2" }));
    expect(screen.getAllByTestId("board").map((node) => node.dataset.dropTarget)).toEqual(["A", "B"]);
    runDrop(dropOutcome("h2", ["h1"], "A"));
    await waitFor(() => expect(backend.argsOf("create_item")).toHaveLength(2));
    expect(backend.argsOf("create_item").map((args) => [(args.item as Record<string, unknown>).historyId, (args.item as Record<string, unknown>).parentId]))
      .toEqual([["h1", "A"], ["h2", "A"]]);
  });
});

describe("a history entry dropped on a clip by the browser's own drag", () => {
  it("is stored in the clip and the open editor is told, as with the held drag", async () => {
    backend.on("update_item_value_by_history_id", () => "ok");
    const told: string[][] = [];
    const stop = onHistoryDroppedOnClip((itemId, historyId) => told.push([itemId, historyId]));
    const event = { preventDefault: () => undefined, dataTransfer: { getData: () => "h5" } } as unknown as React.DragEvent;
    await dropHistoryOnClip(event, { itemId: "a1" } as ClipItem);
    stop();
    expect(backend.argsOf("update_item_value_by_history_id")).toEqual([{ historyId: "h5", itemId: "a1" }]);
    expect(told).toEqual([["a1", "h5"]]);
  });
});

describe("history entries handed over with Add to Board", () => {
  const entry = (historyId: string, fields: Record<string, unknown> = {}) => ({ historyId, value: `text of ${historyId}`, linkMetadata: null, links: "[]", ...fields });

  async function placeOnBoard(ids: string[]) {
    let next = 0;
    backend.on("create_item", () => `newClip${++next}`);
    renderDashboard();
    await screen.findAllByTestId("board");
    act(() => { signalStore.setState({ hasDashboardItemCreate: "clip", createClipHistoryItemIds: ids }); });
    fireEvent.click(screen.getAllByTestId("add-zone")[1]);
    await waitFor(() => expect(backend.argsOf("create_item")).toHaveLength(ids.length));
    return backend.argsOf("create_item").map((args) => args.item as Record<string, unknown>);
  }

  it("turns each entry of this page into a clip on the clicked board, then ends the hand-over", async () => {
    clipboardHistoryStore.setState({ clipboardHistory: [entry("h1"), entry("h2", { isLink: true, linkMetadata: { metadataId: "m2", linkTitle: "Site" } })] as never });
    const made = await placeOnBoard(["h1", "h2"]);
    expect(made.map((item) => [item.historyId, item.name, item.parentId, item.value, item.isLink])).toEqual([["h1", "text of h1", "B", "", false], ["h2", "Site", "B", "", true]]);
    await waitFor(() => expect(backend.argsOf("copy_link_metadata_to_new_item_id")).toEqual([{ metadataId: "m2", itemId: "newClip2" }]));
    await waitFor(() => expect(signalStore.getState()).toMatchObject({ hasDashboardItemCreate: null, createClipHistoryItemIds: [] }));
    expect(screen.queryByTestId("add-zone")).toBeNull();
  });

  // The main window in split view holds no history list: the entries are read.
  it("reads entries the page does not hold, and names no clip after a value that may be masked", async () => {
    backend.on("get_clipboard_history", () => [entry("h1", { linkMetadata: { metadataId: "m1", linkTitle: "Recent Site" } })]);
    backend.on("get_clipboard_history_pinned", () => []);
    backend.on("get_clipboard_history_by_id", ({ historyId }) => entry(String(historyId), historyId === "old2" ? { isMasked: true, value: "hunter2" } : {}));
    const made = await placeOnBoard(["h1", "old1", "old2"]);
    expect(made.map((item) => [item.historyId, item.name])).toEqual([["h1", "Recent Site"], ["old1", "text of old1"], ["old2", "New Clip"]]);
  });
});

describe("deleting clips", () => {
  // A confirmation within 600 ms is ignored unless the setting is "ask".
  it.each([["ask", ["ask", "delete"]], ["askSafely", ["ask", "ignore", "delete"]], ["doNotAsk", ["ask", "ignore", "delete"]]])(
    "arms first with %s: decisions %j", async (setting, expected) => {
      settingsStore.setState({ deleteConfirmation: setting });
      const remove = vi.fn(async () => {});
      let now = 10_000;
      vi.spyOn(Date, "now").mockImplementation(() => now);
      const decisions = [await requestClipDelete("x", remove)];
      expect(dashboardStore.getState().armedDelete).toBe("x");
      for (const gap of [100, 1000].slice(0, expected.length - 1)) {
        now += gap;
        decisions.push(await requestClipDelete("x", remove));
      }
      expect(decisions).toEqual(expected);
      expect(remove).toHaveBeenCalledTimes(1);
      setDashboard({ armedDelete: "" });
    });
});

describe("the clip menu", () => {
  const state = { isOpen: false, isInLargeView: false, isSelected: false, isEditing: false, isRenaming: false, inPinnedStrip: false };
  it.each([
    ["text", {}, ["Save as File", "Delete Clip", "Add to Menu", "Pin", "Star"], ["Note Icon", "Save as Mp3"]],
    ["image without links", { isImage: true, links: "[]" }, ["Delete Clip"], ["Save as File"]],
    ["audio link", { isLink: true, value: "https://x.org/a.mp3" }, ["Save as Mp3"], ["Save as File"]],
    ["pinned starred menu clip with a note", { isPinned: true, isFavorite: true, isMenu: true, description: "note" }, ["UnPin Clip", "Remove Star", "Locate Menu", "Note Icon"], ["Pin", "Star"]],
  ])("for a %s clip", (_name, fields, present, absent) => {
    const entries = clipMenuEntries(clip("c", "A", 0, fields), state);
    for (const entry of present) expect(entries).toContain(entry);
    for (const entry of absent) expect(entries).not.toContain(entry);
  });

  it("offers unpinning instead of deleting in the pinned strip, and edit and rename exclude each other", () => {
    expect(clipMenuEntries(clip("c", "A", 0, { isPinned: true }), { ...state, inPinnedStrip: true })).not.toContain("Delete Clip");
    const editing = clipMenuEntries(clip("c", "A", 0), { ...state, isEditing: true });
    expect(editing).toContain("Close Edit");
    expect(editing).not.toContain("Rename");
  });
});

