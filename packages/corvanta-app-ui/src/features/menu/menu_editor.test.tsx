import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../../state/query_client";
import { addSelectedText } from "../../components/AddToClipOrMenuDialog";
import { startTextService } from "../../i18n/service";
import { initialDashboard, dashboardStore } from "../../entities/clips/store";
import { pageStore } from "../../state/page_state";
import { settingsStore } from "../../state/settings";
import { initialSignals, setSignal, signalStore } from "../../state/signal_store";
import { giveElementsASize } from "../../test/history_rows";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
import { MenuEditor } from "./MenuEditor";
import { menuRequestStore, requestMenu } from "../../entities/menu/requests";
import { initialMenuEditor, menuEditorStore } from "./menu_store";

let backend: FakeBackend;
let stored: Record<string, unknown>[];

const item = (itemId: string, name: string, orderNumber: number, extra = {}) => ({
  itemId, name, orderNumber, parentId: null, isActive: true, isDisabled: false, isClip: false, isFolder: false, isSeparator: false, value: "", createdAt: 0, ...extra,
});

beforeAll(async () => {
  await startTextService("en");
  giveElementsASize(600, 320);
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient.clear();
  menuEditorStore.setState(initialMenuEditor());
  dashboardStore.setState(initialDashboard());
  signalStore.setState(initialSignals());
  pageStore.setState({ pendingMenuText: null, pendingClipText: null });
  settingsStore.setState({ deleteConfirmation: "ask", copyPasteDelay: 0 });
  stored = [item("a", "New Menu", 0, { value: "alpha" }), item("f", "Folder", 1, { isFolder: true }), item("l", "Linked", 2, { isClip: true })];
  backend.on("get_active_collection_with_menu_items", () => ({ collection: { collectionId: "col", title: "Personal" }, items: stored }));
  // The editor learns of a new entry only from the refetched menu.
  backend.on("create_item", ({ item: made }) => {
    stored = [...stored, { ...(made as object), itemId: "new1" }];
    return "new1";
  });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function renderEditor() {
  render(<MemoryRouter initialEntries={["/menu"]}><QueryClientProvider client={queryClient}><MenuEditor /></QueryClientProvider></MemoryRouter>);
}

const treeRow = (name: string) => screen.getAllByRole("treeitem").find((node) => node.textContent?.includes(name))!;
const listRow = (name: string) => screen.getAllByTestId("menu-entry").find((node) => within(node).queryByText(name))!;
const rowButton = (name: string) => within(listRow(name)).getByTestId("menu-entry-row");
const loaded = () => waitFor(() => expect(screen.getAllByRole("treeitem")).toHaveLength(3));
const createdItem = () => backend.argsOf("create_item")[0]?.item as Record<string, unknown> | undefined;
const movedIds = () => (backend.argsOf("update_moved_menu_items_in_collection")[0].updatedMoveMenuItems as { itemId: string }[]).map((move) => move.itemId);

describe("the menu tree", () => {
  it("renames in place within 1 to 60 characters", async () => {
    renderEditor();
    await loaded();
    fireEvent.doubleClick(treeRow("New Menu"));
    const field = screen.getByLabelText("Rename");
    fireEvent.change(field, { target: { value: "x".repeat(61) } });
    fireEvent.keyDown(field, { key: "Enter" });
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe("Menu label is too long. Max length is 60."));
    fireEvent.change(field, { target: { value: "" } });
    fireEvent.keyDown(field, { key: "Enter" });
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe("Menu label cannot be empty."));
    expect(backend.argsOf("update_menu_item_by_id")).toEqual([]);
    fireEvent.change(field, { target: { value: "y".repeat(60) } });
    fireEvent.keyDown(field, { key: "Enter" });
    await waitFor(() => expect(backend.argsOf("update_menu_item_by_id")).toEqual([{ updatedItem: { itemId: "a", name: "y".repeat(60) } }]));
  });

  it("refuses to rename a linked entry with the system message and sends nothing", async () => {
    renderEditor();
    await loaded();
    fireEvent.doubleClick(treeRow("Linked"));
    await waitFor(() => expect(backend.argsOf("plugin:dialog|message")[0]).toMatchObject({
      message: "Menu is link to a clip and cannot be renamed. Please rename its linked clip.", title: "Corvanta",
    }));
    expect(screen.queryByLabelText("Rename")).toBeNull();
    expect(backend.argsOf("update_menu_item_by_id")).toEqual([]);
  });

  it("drops an entry into a submenu as its first child", async () => {
    renderEditor();
    await loaded();
    const data = new Map<string, string>();
    const dataTransfer = { setData: (k: string, v: string) => data.set(k, v), getData: (k: string) => data.get(k) ?? "" };
    fireEvent.dragStart(treeRow("New Menu"), { dataTransfer });
    fireEvent.drop(treeRow("Folder"), { dataTransfer });
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(1));
    expect(backend.argsOf("update_moved_menu_items_in_collection")[0].updatedMoveMenuItems)
      .toEqual([{ itemId: "a", parentId: "f", tabId: null, collectionId: "col", orderNumber: 0 }]);
    // A selected entry carries the whole selection, in selection order.
    fireEvent.click(treeRow("Linked"));
    fireEvent.click(treeRow("New Menu"), { ctrlKey: true });
    fireEvent.dragStart(treeRow("New Menu"), { dataTransfer });
    fireEvent.drop(treeRow("Folder"), { dataTransfer });
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(2));
    expect((backend.argsOf("update_moved_menu_items_in_collection")[1].updatedMoveMenuItems as { itemId: string; orderNumber: number }[])
      .map((move) => [move.itemId, move.orderNumber])).toEqual([["l", 0], ["a", 1]]);
  });
});

describe("the list panel", () => {
  it("selects alone, adds with Ctrl, shows checkboxes with Alt+S and clears with Alt+D", async () => {
    renderEditor();
    await loaded();
    fireEvent.click(rowButton("New Menu"));
    fireEvent.click(rowButton("Folder"), { ctrlKey: true });
    expect(menuEditorStore.getState().selectedIds).toEqual(["a", "f"]);
    fireEvent.click(rowButton("Linked"));
    expect(menuEditorStore.getState().selectedIds).toEqual(["l"]);
    expect(screen.queryAllByTestId("menu-entry-check")).toHaveLength(0);
    fireEvent.keyDown(window, { key: "s", code: "KeyS", altKey: true });
    expect(screen.getAllByTestId("menu-entry-check")).toHaveLength(3);
    fireEvent.click(within(listRow("New Menu")).getByTestId("menu-entry-check"));
    expect(menuEditorStore.getState().selectedIds).toEqual(["l", "a"]);
    fireEvent.keyDown(window, { key: "d", code: "KeyD", altKey: true });
    expect(menuEditorStore.getState().selectedIds).toEqual([]);
  });

  it("copies an enabled entry on double-click after 800 ms, and never a disabled one", async () => {
    stored[0] = item("a", "New Menu", 0, { value: "alpha" });
    stored.push(item("d", "Off", 3, { isDisabled: true }));
    renderEditor();
    await waitFor(() => expect(screen.getAllByTestId("menu-entry")).toHaveLength(4));
    vi.useFakeTimers();
    fireEvent.doubleClick(rowButton("Off"));
    fireEvent.doubleClick(rowButton("New Menu"));
    await act(async () => { await vi.advanceTimersByTimeAsync(799); });
    expect(backend.argsOf("copy_clip_item")).toEqual([]);
    await act(async () => { await vi.advanceTimersByTimeAsync(1); });
    expect(backend.argsOf("copy_clip_item")).toEqual([{ itemId: "a", copyFromMenu: false }]);
    expect(within(listRow("New Menu")).getByTestId("clip-status").textContent).toBe("Copied");
  });

  it("deletes the selection only once armed, then clears search and selection 400 ms later", async () => {
    renderEditor();
    await loaded();
    fireEvent.change(screen.getByTestId("menu-find"), { target: { value: "e" } });
    fireEvent.click(rowButton("New Menu"));
    fireEvent.click(rowButton("Linked"), { metaKey: true });
    fireEvent.click(screen.getByTestId("menu-options-button"));
    const remove = () => within(screen.getByTestId("menu-options-list")).getAllByRole("menuitem").at(-1)!;
    expect(remove().textContent).toBe("Delete2");
    fireEvent.click(remove());
    expect(remove().textContent).toBe("Click to Confirm2");
    expect(backend.argsOf("delete_menu_items_by_ids")).toEqual([]);
    vi.useFakeTimers();
    fireEvent.click(remove());
    await act(async () => { await vi.advanceTimersByTimeAsync(0); });
    expect(backend.argsOf("delete_menu_items_by_ids")).toEqual([{ itemIds: ["a", "l"], collectionId: "col" }]);
    expect(menuEditorStore.getState().selectedIds).toEqual(["a", "l"]);
    await act(async () => { await vi.advanceTimersByTimeAsync(400); });
    expect(menuEditorStore.getState()).toMatchObject({ selectedIds: [], isMultiSelect: false, typed: "", term: "" });
  });

  it("warns before deleting a submenu that its children move up one level", async () => {
    stored.push(item("c", "Child", 0, { parentId: "f" }));
    renderEditor();
    await loaded();
    fireEvent.contextMenu(rowButton("Folder"));
    const menu = screen.getByTestId("menu-entry-menu");
    expect(within(menu).getByText("Submenu")).toBeTruthy();
    expect(within(menu).getByText("Submenus will move up one level after delete")).toBeTruthy();
    fireEvent.contextMenu(rowButton("Linked"));
    const linked = within(screen.getByTestId("menu-entry-menu"));
    expect(linked.getByText("Link To Clip")).toBeTruthy();
    expect(linked.queryByText("Duplicate")).toBeNull();
    expect(linked.queryByText("Edit Label")).toBeNull();
    expect(linked.getByText("Locate Clip")).toBeTruthy();
  });
});

describe("adding entries", () => {
  // "Add item", then the add button below the given entry (or the top one).
  async function addBelow(name: string | null) {
    if (name) fireEvent.click(rowButton(name));
    fireEvent.click(screen.getByTestId("menu-add"));
    expect(screen.getByTestId("menu-count").textContent).toBe("Select item to add a menu after");
    const buttons = screen.getAllByTestId("menu-add-here");
    fireEvent.click(name ? buttons[1] : buttons[0]);
  }

  it("adds a numbered item after the selected entry, opened with its label field", async () => {
    renderEditor();
    await loaded();
    await addBelow("New Menu");
    fireEvent.click(within(screen.getByTestId("menu-add-menu")).getByText("Menu Item"));
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(1));
    expect(createdItem()).toMatchObject({ name: "New Menu (1)", isMenu: true, parentId: null, collectionId: "col", isFolder: false, orderNumber: 2 });
    expect(movedIds()).toEqual(["a", "new1", "f", "l"]);
    await waitFor(() => expect(screen.getByTestId<HTMLInputElement>("menu-label").value).toBe("New Menu (1)"));
    expect(screen.getByTestId("menu-value-editor")).toBeTruthy();
    expect(signalStore.getState().isCreatingMenuItem).toBe(false);
    expect(screen.getByTestId("menu-count").textContent).toContain("menu items in");
  });

  it("adds inside an open submenu as its first entry", async () => {
    stored.push(item("c", "Child", 0, { parentId: "f" }));
    renderEditor();
    await loaded();
    fireEvent.click(rowButton("Folder"), { shiftKey: true });
    await addBelow("Folder");
    fireEvent.click(within(screen.getByTestId("menu-add-menu")).getByText("Separator"));
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(1));
    expect(createdItem()).toMatchObject({ name: "", isSeparator: true, parentId: "f" });
    expect(movedIds()).toEqual(["new1", "c"]);
  });

  it("links a recent clip and makes an entry from recent history through the add menu's lists", async () => {
    backend.on("get_active_collection_with_clips", () => ({ collection: { collectionId: "col" }, tabs: [], clips: [
      { itemId: "c1", name: "Old clip", updatedAt: 1 }, { itemId: "c2", name: "x".repeat(60), updatedAt: 5 }, { itemId: "b1", name: "Board", isBoard: true, updatedAt: 9 },
    ] }));
    backend.on("get_clipboard_history", () => [
      { historyId: "h1", value: "some\n\ttext   here", isLink: true, linkMetadata: { metadataId: "m1", linkTitle: "Page Title" } },
    ]);
    backend.on("link_clip_to_menu_item", () => "linked1");
    renderEditor();
    await loaded();
    await addBelow(null);
    fireEvent.click(screen.getByRole("menuitem", { name: "Link to Clip" }));
    await waitFor(() => expect(screen.getAllByTestId("add-clip-link")).toHaveLength(2));
    expect(screen.getAllByTestId("add-clip-link").map((node) => node.textContent)).toEqual([`${"x".repeat(50)}...`, "Old clip"]);
    fireEvent.change(screen.getByLabelText("Find Clip"), { target: { value: "old" } });
    fireEvent.click(screen.getByTestId("add-clip-link"));
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(1));
    expect(backend.argsOf("link_clip_to_menu_item")[0]).toMatchObject({ clipId: "c1", item: { name: "Old clip", isClip: true, collectionId: "col", parentId: null } });
    expect(movedIds()[0]).toBe("linked1");
    await addBelow(null);
    fireEvent.click(screen.getByRole("menuitem", { name: "Recent History" }));
    fireEvent.click(await screen.findByTestId("add-from-history"));
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(2));
    expect(createdItem()).toMatchObject({ name: "Page Title", historyId: "h1", isClip: false, value: "", isLink: true });
    expect(backend.argsOf("copy_link_metadata_to_new_item_id")).toEqual([{ metadataId: "m1", itemId: "new1" }]);
  });

  it("takes a text handed over by the selected-text dialog to the add button", async () => {
    vi.useFakeTimers();
    addSelectedText("handed text", "menu");
    await act(async () => { await vi.advanceTimersByTimeAsync(300); });
    vi.useRealTimers();
    expect(signalStore.getState().isCreatingMenuItem).toBe(true);
    renderEditor();
    await loaded();
    fireEvent.click(screen.getAllByTestId("menu-add-here")[0]);
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(1));
    expect(createdItem()).toMatchObject({ name: "New Menu (1)", value: "handed text", isClip: false, isText: true, parentId: null });
    expect(pageStore.getState().pendingMenuText).toBeNull();
  });

  it("makes an entry from a history entry sent by the history window, labelled by its first 50 characters", async () => {
    const value = `  ${"word ".repeat(4)}\n\t${"y".repeat(60)}`;
    backend.on("get_clipboard_history_by_id", ({ historyId }) => ({ historyId, value, isText: true, isMasked: true }));
    renderEditor();
    await loaded();
    act(() => { setSignal("createMenuItemFromHistoryId", "h9"); setSignal("isCreatingMenuItem", true); });
    fireEvent.click(screen.getAllByTestId("menu-add-here")[0]);
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(1));
    expect(createdItem()).toMatchObject({
      historyId: "h9", isClip: false, value: "", isMenu: true, isText: true, isMasked: true, name: `word word word word ${"y".repeat(30)}`,
    });
    expect(signalStore.getState()).toMatchObject({ createMenuItemFromHistoryId: null, isCreatingMenuItem: false });
  });

  it("offers no add button until the menu is loaded, so an entry is never made for no collection", async () => {
    let answer: (menu: unknown) => void = () => {};
    backend.on("get_active_collection_with_menu_items", () => new Promise((resolve) => { answer = resolve; }));
    backend.on("get_clipboard_history_by_id", ({ historyId }) => ({ historyId, value: "sent text", isText: true }));
    act(() => { setSignal("createMenuItemFromHistoryId", "h9"); setSignal("isCreatingMenuItem", true); });
    renderEditor();
    await waitFor(() => expect(backend.argsOf("get_active_collection_with_menu_items")).toHaveLength(1));
    expect(screen.queryByTestId("menu-add-here")).toBeNull();
    act(() => answer({ collection: { collectionId: "col", title: "Personal" }, items: stored }));
    await loaded();
    fireEvent.click(screen.getAllByTestId("menu-add-here")[0]);
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(1));
    expect(createdItem()).toMatchObject({ historyId: "h9", collectionId: "col", orderNumber: 1 });
  });

  it("takes a clip's requests: locating opens the entry's submenu and selects it, adding links the clip where it is added", async () => {
    stored = [item("f", "Folder", 0, { isFolder: true }), item("c9", "Inner clip", 0, { parentId: "f", isClip: true })];
    backend.on("link_clip_to_menu_item", () => "linked2");
    renderEditor();
    await waitFor(() => expect(screen.getAllByRole("treeitem")).toHaveLength(1));
    act(() => requestMenu({ kind: "locate", clip: { itemId: "c9", name: "Inner clip" } }));
    await waitFor(() => expect(treeRow("Inner clip").getAttribute("aria-selected")).toBe("true"));
    expect(treeRow("Folder").getAttribute("aria-expanded")).toBe("true");
    act(() => requestMenu({ kind: "link", clip: { itemId: "k1", name: "Kept" } }));
    expect(menuRequestStore.getState().request).toBeNull();
    await waitFor(() => expect(screen.getAllByTestId("menu-add-here")).toHaveLength(2));
    fireEvent.click(screen.getAllByTestId("menu-add-here")[0]);
    await waitFor(() => expect(backend.argsOf("link_clip_to_menu_item")[0]).toMatchObject({ clipId: "k1", item: { name: "Kept", collectionId: "col" } }));
  });

  it("shows the add menu open on a menu without active entries", async () => {
    stored = [item("z", "Off", 0, { isActive: false })];
    renderEditor();
    await waitFor(() => expect(screen.getByTestId("menu-create").textContent).toContain("Create Menu"));
    expect(screen.getByTestId("menu-count").textContent).toBe("No active menu items in");
    expect(within(screen.getByTestId("menu-create")).getByText("Add Item")).toBeTruthy();
  });
});
