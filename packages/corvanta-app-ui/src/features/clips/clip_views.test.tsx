import { act, cleanup, fireEvent, renderHook, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../../state/query_client";
import { startTextService, texts } from "../../i18n/service";
import { settingsStore } from "../../state/settings";
import { settle, type FakeBackend } from "../../test/fake_backend";
import { copyClip } from "../../entities/clips/actions";
import { clipMenuEntries } from "./clip_menu";
import { updateItem } from "./commands";
import { clipUsed } from "../../state/page_subscriptions";
import { createBoard, createClip } from "./dashboard_ops";
import { loadIconCatalogue, useCustomIcon } from "./icon_catalogue";
import { loadClipEditor } from "../../entities/clips/editor_seam";
import { clipTabId, locateClip } from "./locate";
import { noteIconChoice } from "./notes";
import { collectionsStore, dashboardStore, setDashboard } from "../../entities/clips/store";
import { menuRequestStore } from "../../entities/menu/requests";
import { freshDashboard, renderDashboard } from "./test_dashboard";
import { board, clip, tab } from "../../test/clip_items";
import type { ClipItem } from "../../entities/clips/tree";

let backend: FakeBackend;
let items: ClipItem[] = [];
const tabs = [tab("t1", 0, { tabName: "Main" }), tab("t2", 1, { tabName: "Other" })];

// The editors load with the first edit, as in the page; here they load once
// up front so that no test waits on that.
beforeAll(async () => {
  await startTextService("en");
  await import("./ClipsDashboard");
  await loadClipEditor();
}, 60_000);

beforeEach(() => {
  backend = freshDashboard(() => ({ tabs, clips: items }));
  items = [
    board("A", 0, { name: "Work" }), board("B", 0, { name: "Away", tabId: "t2" }),
    clip("a1", "A", 0, { name: "Greeting", value: "hello", description: "say **hi**", icon: "Rocket", iconVisibility: "always" }),
    clip("b1", "B", 0, { name: "Far", value: "far away", tabId: "t1" }),
  ];
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});


const cardOf = (name: string) => screen.getAllByTestId("clip-name").find((node) => node.textContent === name)!.closest(".clip_tour") as HTMLElement;

describe("the icon catalogue", () => {
  it.each([
    ["a known icon", "Rocket", "always", "element"],
    ["a known icon without visibility", "Star", "", "element"],
    ["a hidden one", "Rocket", "none", "hidden"],
    ["an unknown name", "NoSuchIcon", "always", null],
    ["an inherited property name", "constructor", "always", null],
    ["nothing", null, null, null],
  ])("%s", async (_name, icon, visibility, expected) => {
    await loadIconCatalogue();
    const { result } = renderHook(() => useCustomIcon(icon, visibility, 12));
    const found = result.current;
    expect(found === null || found === "hidden" ? found : "element").toBe(expected);
  });

  it("draws the clip's own icon, else its kind icon, and sets it from the menu", async () => {
    items.push(clip("a2", "A", 1, { name: "Run", value: "ls", isCommand: true, icon: "NoSuchIcon" }));
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(2));
    await waitFor(() => expect(within(cardOf("Greeting")).getByTestId("clip-icon").getAttribute("title")).toBe("Rocket"));
    expect(within(cardOf("Run")).queryByTestId("clip-icon")).toBeNull();
    expect(within(cardOf("Run")).getByTitle("Shell Command")).toBeTruthy();
    fireEvent.contextMenu(cardOf("Run").querySelector("[role=button]")!);
    const menu = screen.getByTestId("clip-menu");
    for (const name of ["Manage", "Clip Icon", "Custom Icon"]) fireEvent.click(within(menu).getByRole("menuitem", { name }));
    fireEvent.click(await within(menu).findByRole("menuitemradio", { name: "Coffee" }));
    await waitFor(() => expect(backend.argsOf("update_item_by_id")).toEqual([{ updatedItem: { itemId: "a2", icon: "Coffee", iconVisibility: "always" } }]));
  }, 20_000);
});

describe("the large view", () => {
  it("opens from View with the details, offers only Close in its menu and closes when the clip goes", async () => {
    const user = userEvent.setup();
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    fireEvent.contextMenu(within(cardOf("Greeting")).getByRole("button", { name: /Greeting/ }));
    await user.click(screen.getByRole("menuitem", { name: "View" }));
    const view = screen.getByTestId("clip-large-view");
    expect(within(view).getByTestId("clip-details").textContent).toContain("hello");
    expect(within(view).getByTestId("large-view-close").textContent).toBe("Close");
    expect(clipMenuEntries(items[2], { isOpen: false, isInLargeView: true, isSelected: false, isEditing: false, isRenaming: false, inPinnedStrip: false }))
      .toEqual(expect.arrayContaining(["Close", "Select", "Delete Clip"]));
    items = items.filter((item) => item.itemId !== "a1");
    await act(() => queryClient.invalidateQueries());
    await waitFor(() => expect(screen.queryByTestId("clip-large-view")).toBeNull());
    expect(dashboardStore.getState().largeViewClipId).toBeNull();
  });
});

describe("a board shown alone", () => {
  it.each([["auto", "Expand View", "Collapse View"], ["full", "Collapse View", "Expand View"]])(
    "in a tab of %s layout starts with %s, switches, and a second double-click shows all boards", async (layout, first, second) => {
      tabs[0] = { ...tabs[0], tabLayout: layout };
      items.push(board("C", 1, { name: "Later" }));
      renderDashboard();
      await waitFor(() => expect(screen.getAllByTestId("board-name").map((node) => node.textContent)).toEqual(["Work", "Later"]));
      fireEvent.doubleClick(screen.getAllByRole("heading")[0]);
      expect(screen.getAllByTestId("board-name").map((node) => node.textContent)).toEqual(["Work"]);
      expect(screen.getByTestId("expand-view").textContent).toBe(first);
      fireEvent.click(screen.getByTestId("expand-view"));
      expect(screen.getByTestId("expand-view").textContent).toBe(second);
      fireEvent.doubleClick(screen.getAllByRole("heading")[0]);
      expect(screen.getAllByTestId("board-name").map((node) => node.textContent)).toEqual(["Work", "Later"]);
      expect(screen.queryByTestId("expand-view")).toBeNull();
      tabs[0] = { ...tabs[0], tabLayout: null };
    });
});

describe("the clip's menu entry", () => {
  it.each([
    ["Add to Menu", {}, "link"],
    ["Locate Menu", { isMenu: true }, "locate"],
  ])("%s asks the menu editor 300 ms after opening it", async (label, fields, kind) => {
    Object.assign(items[2], fields);
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    fireEvent.contextMenu(within(cardOf("Greeting")).getByRole("button", { name: /Greeting/ }));
    vi.useFakeTimers({ toFake: ["setTimeout"] });
    fireEvent.click(screen.getByRole("menuitem", { name: label }));
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(menuRequestStore.getState().request).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(menuRequestStore.getState().request).toEqual({ kind, clip: { itemId: "a1", name: "Greeting" } });
    menuRequestStore.setState({ request: null });
  });
});

describe("locating a clip", () => {
  it.each([
    ["a clip on a board of another tab", "b1", "t2"],
    ["a board", "A", "t1"],
    ["a clip whose board is missing", "lost", "t1"],
    ["an unknown id", "nope", null],
  ])("%s", (_name, id, expected) => {
    const list = [...items, clip("lost", "gone", 0, { tabId: "t1" }), clip("loop1", "loop2", 0), clip("loop2", "loop1", 0)];
    expect(clipTabId(list, id)).toBe(expected);
    expect(clipTabId(list, "loop1")).toBe("t1");
  });

  it("switches to the clip's tab and opens it", async () => {
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    act(() => { locateClip("b1"); });
    expect(collectionsStore.getState().currentTab).toBe("t2");
    await waitFor(() => expect(within(cardOf("Far")).getByTestId("clip-details")).toBeTruthy());
    expect(dashboardStore.getState().locatedClipId).toBe("b1");
  });
});

describe("notes", () => {
  const withNote = (fields: Partial<ClipItem>) => clip("n", "A", 0, { description: "a note", ...fields });
  it.each([
    ["no note", { description: "  " }, true, { show: false }],
    ["the global choice", {}, true, { show: true, type: "MessageSquareText", visibility: "always" }],
    ["globally off", {}, false, { show: false }],
    ["the clip's own over the global", { itemOptions: JSON.stringify({ noteOptions: { showIcon: true, iconType: "FileText" } }) }, false, { show: true, type: "FileText" }],
    ["an unknown icon type", { itemOptions: JSON.stringify({ noteOptions: { iconType: "Bomb" } }) }, true, { type: "MessageSquareText" }],
    ["unreadable options", { itemOptions: "{oops" }, true, { show: true }],
  ])("note icon for %s", (_name, fields, globalShow, expected) => {
    expect(noteIconChoice(withNote(fields), globalShow, "MessageSquareText")).toMatchObject(expected);
  });

  it("opens the note card after the hover delay, rendered and sanitised, never while organizing", async () => {
    backend.on("format_convert", (args) => `<p>say <strong>hi</strong></p><img src=x onerror="alert(1)"><script>alert(2)</script>${String(args.conversionType)}`);
    settingsStore.setState({ clipNotesHoverCardsDelayMS: 500 });
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    vi.useFakeTimers({ toFake: ["setTimeout"] });
    fireEvent.mouseEnter(cardOf("Greeting"));
    await act(() => vi.advanceTimersByTimeAsync(450));
    expect(screen.queryByTestId("clip-note-card")).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(100));
    vi.useRealTimers();
    const card = screen.getByTestId("clip-note-card");
    await waitFor(() => expect(card.querySelector("strong")?.textContent).toBe("hi"));
    expect(card.innerHTML).not.toMatch(/onerror|script/);
    expect(backend.argsOf("format_convert")[0]).toEqual({ text: "say **hi**", conversionType: "markdown_to_html" });
    fireEvent.mouseLeave(cardOf("Greeting"));
    expect(screen.queryByTestId("clip-note-card")).toBeNull();
    act(() => setDashboard({ isOrganize: true }));
    vi.useFakeTimers({ toFake: ["setTimeout"] });
    fireEvent.mouseEnter(cardOf("Greeting"));
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(screen.queryByTestId("clip-note-card")).toBeNull();
  });
});

describe("usage events", () => {
  it.each([
    ["a copy answered ok", () => copyClip("a1", 0), null, ["Clip Copy"]],
    ["a failed copy", () => copyClip("a1", 0), "copy_clip_item", []],
    ["a star set", () => updateItem("a1", { isFavorite: true }), null, ["Clip Starred"]],
    ["a star removed", () => updateItem("a1", { isFavorite: false }), null, []],
    ["a refused star", () => updateItem("a1", { isFavorite: true }), "update_item_by_id", []],
    ["a new clip", () => createClip(items[0], ""), null, ["Clip Created"]],
    ["a new board", () => createBoard(null), null, []],
  ])("%s", async (_name, action, failing, expected) => {
    backend.on("create_item", () => "newItem000000000001");
    if (failing) backend.on(failing, () => "no such item");
    collectionsStore.setState({ currentCollectionId: "c1", currentTab: "t1", tabs, clipItems: items });
    const used: string[] = [];
    const stop = clipUsed.subscribe((use) => used.push(use));
    await action();
    await settle();
    stop();
    expect(used).toEqual(expected);
  });
});

describe("finding in an open clip", () => {
  it("marks every match, shows the whole value meanwhile, and Escape empties then closes the field", async () => {
    items[2] = { ...items[2], value: ["one Apple", "2", "3", "4", "5", "6", "last apple pie"].join("\n") };
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    const card = cardOf("Greeting");
    expect(within(card).queryByTestId("clip-find-button")).toBeNull();
    act(() => setDashboard({ openClipIds: ["a1"] }));
    fireEvent.click(within(card).getByTestId("clip-find-button"));
    const field = within(card).getByRole("searchbox", { name: "Find in clip" });
    fireEvent.change(field, { target: { value: "apple" } });
    expect(within(card).getAllByTestId("clip-find-hit").map((hit) => hit.textContent)).toEqual(["Apple", "apple"]);
    expect(within(card).getByTestId("clip-details").textContent).toContain("last apple pie");
    fireEvent.keyDown(field, { key: "Escape" });
    expect((field as HTMLInputElement).value).toBe("");
    expect(within(card).queryAllByTestId("clip-find-hit")).toHaveLength(0);
    expect(within(card).getByTestId("clip-details").textContent).not.toContain("last apple pie");
    fireEvent.keyDown(field, { key: "Escape" });
    expect(within(card).queryByTestId("clip-find")).toBeNull();
    fireEvent.click(within(card).getByTestId("clip-find-button"));
    fireEvent.click(within(card).getByRole("button", { name: "Close Find" }));
    expect(within(card).queryByTestId("clip-find")).toBeNull();
  });

  it.each([
    ["an image", { isImage: true }],
    ["a form", { isForm: true }],
    ["a template", { isTemplate: true }],
    ["an empty clip", { value: "" }],
  ])("is not offered on %s", async (_name, fields) => {
    items[2] = { ...items[2], ...fields };
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    act(() => setDashboard({ openClipIds: ["a1"] }));
    expect(within(cardOf("Greeting")).queryByTestId("clip-find-button")).toBeNull();
  });
});

describe("Done Edit", () => {
  it.each([
    ["a clip", { editClipId: "a1" }],
    ["a board", { editBoardId: "A" }],
  ])("shows while %s is edited and closes its editor", async (_name, editing) => {
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    expect(screen.queryByTestId("done-edit")).toBeNull();
    act(() => setDashboard(editing));
    fireEvent.click(screen.getByRole("button", { name: "Done Edit" }));
    expect(dashboardStore.getState()).toMatchObject({ editClipId: null, editBoardId: null });
    expect(screen.queryByTestId("done-edit")).toBeNull();
  });
});

describe("an open card by its kind", () => {
  it.each([
    ["a path that exists", { isPath: true, value: "/tmp" }, null, ["/tmp"], ["Error"]],
    ["a path that does not", { isPath: true, value: "/no/such" }, "check_path", ["/no/such", "Error"], []],
    ["a command's last run", { isCommand: true, value: "ls", commandRequestOutput: "a.txt", commandRequestLastRunAt: 1 }, null, ["a.txt", "Last run", "Command"], []],
  ])("%s", async (_name, fields, failing, shown, hidden) => {
    if (failing) backend.fail(failing, "No such path");
    items[2] = { ...items[2], ...fields };
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    act(() => setDashboard({ openClipIds: ["a1"] }));
    const details = within(cardOf("Greeting")).getByTestId("clip-details");
    await settle();
    for (const text of shown) expect(details.textContent).toContain(text);
    for (const text of hidden) expect(details.textContent).not.toContain(text);
  });

  it.each([
    ["en", 1, 2, ["Request", "1 Header", "2 Filters"]],
    ["ru", 1, 3, ["Запрос", "1 заголовок", "3 фильтра"]],
    ["ru", 5, 21, ["Запрос", "5 заголовков", "21 фильтр"]],
  ])("counts a request's headers and filters in %s with the plural form of %i and %i", async (language, headers, filters, expected) => {
    const entries = (count: number) => Array.from({ length: count }, (_, index) => ({ id: String(index), name: "n", value: "v", isEnable: true }));
    items[2] = { ...items[2], isWebRequest: true, requestOptions: JSON.stringify({ headers: entries(headers), filters: entries(filters) }) };
    await texts.changeLanguage(language);
    try {
      renderDashboard();
      await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
      act(() => setDashboard({ openClipIds: ["a1"] }));
      const badges = within(cardOf("Greeting")).getByTestId("clip-badges").querySelectorAll(":scope > span");
      expect(Array.from(badges, (badge) => badge.textContent)).toEqual(expected);
    } finally {
      await texts.changeLanguage("en");
    }
  });

  it("draws a failed run's output red", async () => {
    items[2] = { ...items[2], isCommand: true, commandRequestOutput: "Error: exit 1" };
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    act(() => setDashboard({ openClipIds: ["a1"] }));
    expect(within(cardOf("Greeting")).getByText("Error: exit 1").className).toContain("text-red-600");
  });
});

describe("renaming a clip on its card", () => {
  it.each([
    ["an empty name", "   ", "Too short"],
    ["151 characters", "x".repeat(151), "Too long"],
  ])("refuses %s and keeps the field open", async (_name, typed, problem) => {
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    act(() => setDashboard({ renameClipId: "a1" }));
    const field = screen.getByPlaceholderText("Enter clip name");
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(screen.getByRole("alert").textContent).toBe(problem);
    expect(dashboardStore.getState().renameClipId).toBe("a1");
    expect(backend.commands()).not.toContain("update_item_by_id");
  });

  it("stores a name of 150 characters and closes", async () => {
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    act(() => setDashboard({ renameClipId: "a1" }));
    const field = screen.getByPlaceholderText("Enter clip name");
    fireEvent.change(field, { target: { value: ` ${"x".repeat(150)} ` } });
    fireEvent.keyDown(field, { key: "Enter" });
    await waitFor(() => expect(backend.argsOf("update_item_by_id")).toEqual([{ updatedItem: { itemId: "a1", name: "x".repeat(150) } }]));
    expect(dashboardStore.getState().renameClipId).toBeNull();
  });
});

describe("the card while its clip is edited", () => {
  it("writes colour, border and note, opens the name, and Close Edit closes", async () => {
    items[2] = { ...items[2], description: null };
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    act(() => setDashboard({ editClipId: "a1" }));
    const face = within(cardOf("Greeting")).getByTestId("clip-face-editor");
    fireEvent.click(within(face).getByRole("button", { name: "sky" }));
    fireEvent.click(within(face).getByRole("button", { name: "5" }));
    fireEvent.click(within(face).getByRole("button", { name: "Add note" }));
    const note = within(face).getByPlaceholderText("Enter clip note");
    fireEvent.change(note, { target: { value: "a new note" } });
    fireEvent.blur(note);
    await waitFor(() => expect(backend.argsOf("update_item_by_id").map((args) => args.updatedItem)).toEqual([
      { itemId: "a1", color: "sky" }, { itemId: "a1", borderWidth: 5 }, { itemId: "a1", description: "a new note" },
    ]));
    fireEvent.click(within(face).getByRole("button", { name: "Rename" }));
    expect(dashboardStore.getState().renameClipId).toBe("a1");
    fireEvent.click(within(face).getByRole("button", { name: "Close Edit" }));
    expect(dashboardStore.getState().editClipId).toBeNull();
  });
});

describe("saving an edited clip while its card's fields are open", () => {
  const written = () => backend.argsOf("update_item_by_id").map((args) => args.updatedItem as Record<string, unknown>);
  const editAndRename = async () => {
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    act(() => setDashboard({ editClipId: "a1" }));
    // The editors load with the first clip opened for editing.
    await screen.findByTestId("clip-editor");
    act(() => setDashboard({ renameClipId: "a1" }));
  };

  it("stops on a bad name and keeps the field open; a good name is written before the value", async () => {
    await editAndRename();
    fireEvent.change(screen.getByPlaceholderText("Enter clip name"), { target: { value: "  " } });
    fireEvent.click(screen.getByTestId("editor-save"));
    await settle();
    expect(screen.getByRole("alert").textContent).toBe("Too short");
    expect(written()).toEqual([]);
    fireEvent.change(screen.getByPlaceholderText("Enter clip name"), { target: { value: "Hello there" } });
    fireEvent.click(screen.getByTestId("editor-save"));
    await waitFor(() => expect(written()).toEqual([{ itemId: "a1", name: "Hello there" }, { itemId: "a1", value: "hello", itemOptions: '{"autoTrimSpaces":true}' }]));
    expect(dashboardStore.getState().renameClipId).toBeNull();
    await waitFor(() => expect(dashboardStore.getState().editClipId).toBeNull());
  });

  it("writes an open note before the value", async () => {
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    act(() => setDashboard({ editClipId: "a1" }));
    await screen.findByTestId("clip-editor");
    fireEvent.click(screen.getByRole("button", { name: "Edit Note" }));
    fireEvent.change(screen.getByPlaceholderText("Enter clip note"), { target: { value: "fresh note" } });
    fireEvent.click(screen.getByTestId("editor-save"));
    await waitFor(() => expect(written()).toEqual([{ itemId: "a1", description: "fresh note" }, { itemId: "a1", value: "hello", itemOptions: '{"autoTrimSpaces":true}' }]));
    expect(screen.queryByPlaceholderText("Enter clip note")).toBeNull();
  });
});

describe("Close Expand Edit", () => {
  it("moves the editor from the card to the large view and back", async () => {
    renderDashboard();
    await waitFor(() => expect(screen.getAllByTestId("clip-name")).toHaveLength(1));
    act(() => setDashboard({ editClipId: "a1" }));
    expect(await within(cardOf("Greeting")).findByTestId("clip-editor")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Expand Edit" }));
    const large = screen.getByTestId("clip-large-view");
    expect(screen.getAllByTestId("clip-editor")).toHaveLength(1);
    expect(within(large).getByTestId("clip-editor")).toBeTruthy();
    fireEvent.click(within(large).getByRole("button", { name: "Close Expand Edit" }));
    expect(screen.queryByTestId("clip-large-view")).toBeNull();
    expect(within(cardOf("Greeting")).getByTestId("clip-editor")).toBeTruthy();
    expect(dashboardStore.getState().editClipId).toBe("a1");
  });
});

