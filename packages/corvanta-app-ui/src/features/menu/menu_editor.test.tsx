import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../../app/query_client";
import { startTextService } from "../../i18n/service";
import { giveElementsASize } from "../../test/history_rows";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
import { MenuEditor } from "./MenuEditor";
import { menuRequestStore, requestMenu } from "./menu_requests";

let backend: FakeBackend;

const item = (itemId: string, name: string, orderNumber: number, extra = {}) => ({
  itemId, name, orderNumber, parentId: null, isActive: true, isDisabled: false, isClip: false, isFolder: false, isSeparator: false, value: "", ...extra,
});

beforeAll(async () => {
  await startTextService("en");
  giveElementsASize(600, 320);
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient.clear();
  backend.on("get_active_collection_with_menu_items", () => ({
    collection: { collectionId: "col", title: "Personal" },
    items: [item("a", "New Menu", 0), item("f", "Folder", 1, { isFolder: true }), item("l", "Linked", 2, { isClip: true })],
  }));
});

afterEach(() => cleanup());

function renderEditor() {
  render(<QueryClientProvider client={queryClient}><MenuEditor /></QueryClientProvider>);
}

const row = (name: string) => screen.getAllByRole("treeitem").find((node) => node.textContent?.includes(name))!;

describe("the menu editor", () => {
  it("renames in place within 1 to 60 characters", async () => {
    renderEditor();
    await waitFor(() => expect(screen.getAllByRole("treeitem")).toHaveLength(3));
    fireEvent.doubleClick(row("New Menu"));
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
    await waitFor(() => expect(screen.getAllByRole("treeitem")).toHaveLength(3));
    fireEvent.doubleClick(row("Linked"));
    await waitFor(() => expect(backend.argsOf("plugin:dialog|message")[0]).toMatchObject({
      message: "Menu is link to a clip and cannot be renamed. Please rename its linked clip.", title: "Corvanta",
    }));
    expect(screen.queryByLabelText("Rename")).toBeNull();
    expect(backend.argsOf("update_menu_item_by_id")).toEqual([]);
  });

  it("adds a numbered item after the selected entry and positions its list", async () => {
    backend.on("create_item", () => "new1");
    renderEditor();
    await waitFor(() => expect(screen.getAllByRole("treeitem")).toHaveLength(3));
    fireEvent.click(row("New Menu"));
    fireEvent.change(screen.getByLabelText("Add Item"), { target: { value: "item" } });
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(1));
    expect(backend.argsOf("create_item")[0].item).toMatchObject({ name: "New Menu (1)", isMenu: true, parentId: null, collectionId: "col", isFolder: false });
    const moves = backend.argsOf("update_moved_menu_items_in_collection")[0].updatedMoveMenuItems as { itemId: string; orderNumber: number }[];
    expect(moves.map((move) => move.itemId)).toEqual(["a", "new1", "f", "l"]);
  });

  it("drops an entry into a submenu as its first child", async () => {
    renderEditor();
    await waitFor(() => expect(screen.getAllByRole("treeitem")).toHaveLength(3));
    const data = new Map<string, string>();
    const dataTransfer = { setData: (k: string, v: string) => data.set(k, v), getData: (k: string) => data.get(k) ?? "" };
    fireEvent.dragStart(row("New Menu"), { dataTransfer });
    fireEvent.drop(row("Folder"), { dataTransfer });
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(1));
    expect(backend.argsOf("update_moved_menu_items_in_collection")[0].updatedMoveMenuItems)
      .toEqual([{ itemId: "a", parentId: "f", tabId: null, collectionId: "col", orderNumber: 0 }]);
  });

  it("links a clip and makes an entry from history with its link title and card", async () => {
    backend.on("get_active_collection_with_clips", () => ({ collection: { collectionId: "col" }, clips: [
      { itemId: "c1", name: "Old clip", updatedAt: 1 }, { itemId: "c2", name: "x".repeat(60), updatedAt: 5 }, { itemId: "b1", name: "Board", isBoard: true, updatedAt: 9 },
    ] }));
    backend.on("get_clipboard_history", () => [
      { historyId: "h1", value: "some\n\ttext   here", isLink: true, linkMetadata: { metadataId: "m1", linkTitle: "Page Title" } },
    ]);
    backend.on("link_clip_to_menu_item", () => "linked1");
    backend.on("create_item", () => "fromHistory");
    renderEditor();
    await waitFor(() => expect(screen.getByLabelText("Link to Clip").querySelectorAll("option")).toHaveLength(3));
    expect([...screen.getByLabelText("Link to Clip").querySelectorAll("option")].slice(1).map((o) => o.textContent)).toEqual([`${"x".repeat(50)}...`, "Old clip"]);
    fireEvent.change(screen.getByLabelText("Link to Clip"), { target: { value: "clip:c1" } });
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(1));
    expect(backend.argsOf("link_clip_to_menu_item")[0]).toMatchObject({ clipId: "c1", item: { name: "Old clip", isClip: true, collectionId: "col" } });
    fireEvent.change(screen.getByLabelText("Recent History"), { target: { value: "history:h1" } });
    await waitFor(() => expect(backend.argsOf("update_moved_menu_items_in_collection")).toHaveLength(2));
    expect(backend.argsOf("create_item")[0].item).toMatchObject({ name: "Page Title", historyId: "h1", isClip: false, value: "", isLink: true });
    expect(backend.argsOf("copy_link_metadata_to_new_item_id")).toEqual([{ metadataId: "m1", itemId: "fromHistory" }]);
  });

  it("takes a clip's requests: locating opens the entry's submenu and selects it, adding links the clip", async () => {
    backend.on("get_active_collection_with_menu_items", () => ({
      collection: { collectionId: "col", title: "Personal" },
      items: [item("f", "Folder", 0, { isFolder: true }), item("c9", "Inner clip", 0, { parentId: "f", isClip: true })],
    }));
    backend.on("link_clip_to_menu_item", () => "linked2");
    renderEditor();
    await waitFor(() => expect(screen.getAllByRole("treeitem")).toHaveLength(1));
    act(() => requestMenu({ kind: "locate", clip: { itemId: "c9", name: "Inner clip" } }));
    await waitFor(() => expect(row("Inner clip").getAttribute("aria-selected")).toBe("true"));
    expect(row("Folder").getAttribute("aria-expanded")).toBe("true");
    act(() => requestMenu({ kind: "link", clip: { itemId: "k1", name: "Kept" } }));
    await waitFor(() => expect(backend.argsOf("link_clip_to_menu_item")[0]).toMatchObject({ clipId: "k1", item: { name: "Kept", collectionId: "col" } }));
    expect(menuRequestStore.getState().request).toBeNull();
  });
});
