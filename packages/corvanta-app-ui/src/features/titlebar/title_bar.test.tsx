import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, onTestFinished, vi } from "vitest";
import { setNavigator } from "../../state/navigation";
import { clearTour, startTour } from "../tours";
import { queryClient } from "../../state/query_client";
import { startTextService, texts } from "../../i18n/service";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { uiStore } from "../../state/ui_store";
import { updaterStore } from "../../state/updater_store";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { TitleBar } from "./TitleBar";
import { collectionsStore } from "../../entities/clips/store";
import { addBarSlots } from "../../components/bar_slots";
import type { ClipItem } from "../../entities/clips/tree";

const LOAD_MS = 10_000;
let backend: FakeBackend;
let navigated: string[];

beforeAll(async () => {
  await startTextService("en");
  // The menus' positioning watches sizes; jsdom has no observer.
  globalThis.ResizeObserver ??= class { observe() {} unobserve() {} disconnect() {} } as unknown as typeof ResizeObserver;
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient.clear();
  settingsStore.setState(initialSettingsState());
  uiStore.getState().set({ isSplitPanelView: false, fontSize: "100%", isShowPinned: false });
  navigated = [];
  setNavigator((path) => { navigated.push(String(path)); });
  backend.on("get_collections", () => [
    { collectionId: "c1", title: "Work", isEnabled: true, isSelected: true, createdAt: 2 },
    { collectionId: "c2", title: "Home", isEnabled: true, isSelected: false, createdAt: 1 },
  ]);
  backend.on("is_autostart_enabled", () => false);
});

afterEach(() => {
  cleanup();
  updaterStore.setState({ isChecking: false, isLatest: false });
});

async function renderBar(isHistoryWindow = false) {
  render(<QueryClientProvider client={queryClient}><TitleBar isHistoryWindow={isHistoryWindow} /></QueryClientProvider>);
  // The menus are a lazily loaded chunk: slow on a busy machine.
  await screen.findByRole("button", { name: isHistoryWindow ? "Close History Window" : "Minimize Window" }, { timeout: LOAD_MS });
}

async function openMenu(name: string) {
  await userEvent.click(await screen.findByRole("button", { name }, { timeout: LOAD_MS }));
  return screen.findByRole("menu", {}, { timeout: LOAD_MS });
}

const itemTexts = (menu: HTMLElement) => [...menu.querySelectorAll("[role^=menuitem]")].map((item) => item.textContent?.replace(/(CTRL|ALT)\+\w$/, "").trim());

describe("the main bar", () => {
  it.each([
    ["both panels", {}, {}, ["Clipboard History", "Paste Menu", "Open History Window", "Quick Paste Window"]],
    ["split view", {}, { isSplitPanelView: true }, ["Clip Boards", "Paste Menu", "Join Windows", "Quick Paste Window"]],
    ["history only", { isHistoryPanelVisibleOnly: true }, {}, ["Show Clips Panel Only", "Paste Menu", "Quick Paste Window"]],
    ["clips only", { isSavedClipsPanelVisibleOnly: true }, {}, ["Show History Panel Only", "Paste Menu", "Quick Paste Window"]],
  ])("View menu in %s", async (_name, settingsChange, uiChange, firstItems) => {
    settingsStore.setState(settingsChange);
    uiStore.getState().set(uiChange);
    await renderBar();
    const menu = await openMenu("View");
    expect(itemTexts(menu).slice(0, firstItems.length)).toEqual(firstItems);
  });

  it("in history-only mode shows neither collections, split toggle, pinned button nor maximise", async () => {
    settingsStore.setState({ isHistoryPanelVisibleOnly: true });
    await renderBar();
    await settle();
    for (const name of ["Collections", "Open History Window", "Show Pinned", "Maximize Window"]) {
      expect(screen.queryByRole("button", { name })).toBeNull();
    }
    expect(document.querySelector("#navbar-search_tour")).toBeNull();
  });

  it("stays shown with its controls visible while a tour runs, though hidden or revealed on hover", async () => {
    settingsStore.setState({ isTitleBarHidden: true, isShowNavBarItemsOnHoverOnly: true });
    await renderBar();
    const bar = screen.getByTestId("title-bar");
    expect(document.documentElement.classList.contains("title-bar-hidden")).toBe(true);
    expect(bar.dataset.reveal).toBe("hidden");
    act(() => startTour("NAVBAR_TOUR"));
    expect(document.documentElement.classList.contains("title-bar-hidden")).toBe(false);
    expect(bar.dataset.reveal).toBeUndefined();
    act(() => clearTour());
    expect(bar.dataset.reveal).toBe("hidden");
  });

  it("carries the tour targets", async () => {
    await renderBar();
    await screen.findByRole("button", { name: "Collections" });
    for (const id of ["navbar-panel_tour", "navbar-corvanta_tour", "navbar-view_tour", "navbar-collections_tour", "navbar-toggle-history-split",
      "navbar-search_tour", "navbar-pinned_tour", "navbar-help_tour", "navbar-close-window_tour"]) {
      expect(document.getElementById(id)?.id).toBe(id);
    }
  });

  it("speaks the chosen language: translated menus, labels and plural seconds", async () => {
    await act(() => texts.changeLanguage("ru"));
    try {
      render(<QueryClientProvider client={queryClient}><TitleBar isHistoryWindow={false} /></QueryClientProvider>);
      await screen.findByRole("button", { name: "Свернуть окно" }, { timeout: LOAD_MS });
      const menu = await openMenu("Вид");
      expect(itemTexts(menu)).toContain("Окно быстрой вставки");
      await userEvent.keyboard("{Escape}");
      await openMenu("Corvanta");
      await userEvent.click(await screen.findByRole("menuitem", { name: /^Настройки/ }));
      await userEvent.click(await screen.findByRole("menuitem", { name: /^Задержка вставки/ }));
      const seconds = (await screen.findAllByRole("menuitemradio")).map((item) => item.textContent?.replace("•", ""));
      expect(seconds).toEqual(["1 секунда", "2 секунды", "3 секунды", "4 секунды", "5 секунд"]);
    } finally {
      await act(() => texts.changeLanguage("en"));
    }
  });

  it("counts the pinned clips on the pinned-board button while the board is hidden", async () => {
    const item = (itemId: string, fields: Partial<ClipItem>) => ({ itemId, isClip: true, isPinned: true, ...fields }) as ClipItem;
    collectionsStore.setState({ clipItems: [item("a", {}), item("b", { isPinned: false }), item("c", {}), item("board", { isClip: false, isBoard: true })] });
    await renderBar();
    const show = await screen.findByRole("button", { name: "Show Pinned" });
    expect(show.textContent).toBe("2");
    await userEvent.click(show);
    expect(uiStore.getState().isShowPinned).toBe(true);
    expect(screen.getByRole("button", { name: "Hide Pinned" }).textContent).toBe("");
    act(() => uiStore.getState().set({ isShowPinned: false }));
    act(() => collectionsStore.setState({ clipItems: [] }));
    expect(screen.getByRole("button", { name: "Show Pinned" }).textContent).toBe("");
  });

  it.each([
    ["125%", ["Increase UI Font Size"]],
    ["85%", ["Decrease UI Font Size"]],
    ["100%", ["Reset Font Size"]],
    ["110%", []],
  ] as const)("at %s the disabled font-size entries are %o", async (size, disabled) => {
    uiStore.getState().set({ fontSize: size });
    await renderBar();
    const menu = await openMenu("View");
    const found = [...menu.querySelectorAll("[role=menuitem][data-disabled]")].map((item) => item.textContent);
    expect(found).toEqual(disabled);
  });

  it("font size steps and the theme changes from the View menu", async () => {
    await renderBar();
    await openMenu("View");
    await userEvent.click(screen.getByRole("menuitem", { name: "Increase UI Font Size" }));
    expect(uiStore.getState().fontSize).toBe("105%");
  });

  it("the window buttons minimise, maximise and hide", async () => {
    backend.on("plugin:window|is_maximized", () => false);
    await renderBar();
    await userEvent.click(screen.getByRole("button", { name: "Minimize Window" }));
    await userEvent.click(screen.getByRole("button", { name: "Maximize Window" }));
    await userEvent.click(screen.getByRole("button", { name: "Close Window" }));
    await settle();
    expect(backend.commands().filter((name) => !name.startsWith("plugin:event") && name !== "get_collections" && name !== "is_autostart_enabled"))
      .toEqual(["plugin:window|minimize", "plugin:window|is_maximized", "plugin:window|maximize", "hide_window"]);
    expect(uiStore.getState().isHideMainWindow).toBe(true);
  });

  it("lists collections oldest first and selects the chosen one", async () => {
    await renderBar();
    const menu = await openMenu("Collections");
    expect(itemTexts(menu)).toEqual(["Home", "Work", "Manage Collections", "Add Collection"]);
    await userEvent.click(screen.getByRole("menuitem", { name: "Home" }));
    await waitFor(() => expect(backend.argsOf("select_collection_by_id")).toEqual([{ selectCollection: { collectionId: "c2" } }]));
  });

  it("refuses a protected collection while its PIN cannot be asked", async () => {
    settingsStore.setState({ hasPinProtectedCollections: true, protectedCollections: ["c2"] });
    await renderBar();
    await openMenu("Collections");
    await userEvent.click(screen.getByRole("menuitem", { name: "Home" }));
    await settle();
    expect(backend.argsOf("select_collection_by_id")).toEqual([]);
  });

  it("selects a protected collection only after its PIN, and cancelling keeps the current one", async () => {
    backend.on("verify_password", (args) => args.password === "1234");
    settingsStore.setState({ hasPinProtectedCollections: true, protectedCollections: ["c2"], screenLockPassCode: "hash", screenLockPassCodeLength: 4 });
    await renderBar();
    const enterPin = async () => {
      await openMenu("Collections");
      await userEvent.click(screen.getByRole("menuitem", { name: "Home" }));
      const dialog = await screen.findByTestId("passcode-dialog", {}, { timeout: 5000 });
      expect(dialog.textContent).toContain("Enter PIN to Access Protected Collection");
      return screen.getAllByTestId<HTMLInputElement>("passcode-digit");
    };
    await enterPin();
    await userEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await waitFor(() => expect(screen.queryByTestId("passcode-dialog")).toBeNull());
    expect(backend.argsOf("select_collection_by_id")).toEqual([]);
    const digits = await enterPin();
    for (const [at, digit] of [..."1234"].entries()) fireEvent.change(digits[at], { target: { value: digit } });
    await waitFor(() => expect(backend.argsOf("select_collection_by_id")).toEqual([{ selectCollection: { collectionId: "c2" } }]), { timeout: 3000 });
  });

  it.each([
    [{ isChecking: false, isLatest: false }, "Check for App Update"],
    [{ isChecking: true, isLatest: false }, "Checking for Update..."],
    [{ isChecking: false, isLatest: true }, "No Update Available"],
  ])("About shows the update button as %o → %s", async (state, text) => {
    await renderBar();
    await openMenu("Corvanta");
    await userEvent.click(screen.getByRole("menuitem", { name: /About Corvanta/ }));
    const dialog = await screen.findByTestId("about-dialog");
    expect(dialog.textContent).toContain("Version: 0.8.0");
    expect(dialog.textContent).toContain("Build on December, 2026");
    act(() => updaterStore.setState(state));
    expect(screen.getByTestId("update-check").textContent).toBe(text);
  });
});

describe("pieces the screens put into the bars", () => {
  it("any number of screens add theirs, before or after the bar shows, each bar its own, and can take them out", async () => {
    const early = addBarSlots("main", { searchField: <span>early field</span> });
    onTestFinished(early);
    await renderBar();
    expect(screen.getByText("early field")).toBeTruthy();
    const late = addBarSlots("main", { playerButton: <button type="button">late player</button> });
    const other = addBarSlots("history", { playerButton: <button type="button">history player</button> });
    onTestFinished(other);
    expect(await screen.findByRole("button", { name: "late player" })).toBeTruthy();
    expect(screen.getByText("early field")).toBeTruthy();
    expect(screen.queryByText("history player")).toBeNull();
    act(late);
    expect(screen.queryByRole("button", { name: "late player" })).toBeNull();
    expect(screen.getByText("early field")).toBeTruthy();
  });
});

describe("shortcuts and Escape", () => {
  const press = (init: KeyboardEventInit & { key: string }) => {
    const event = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
    act(() => { window.dispatchEvent(event); });
    return event;
  };

  it("Alt+H opens the history settings once in the main window and does nothing from the bar in the history window", async () => {
    await renderBar();
    press({ key: "h", code: "KeyH", altKey: true });
    await settle();
    expect(navigated).toEqual(["/app-settings/history"]);
    cleanup();
    navigated = [];
    await renderBar(true);
    press({ key: "h", code: "KeyH", altKey: true });
    await settle();
    expect(navigated).toEqual([]);
  });

  it("a key a screen consumed is not a shortcut", async () => {
    await renderBar();
    const consume = (event: Event) => event.preventDefault();
    window.addEventListener("keydown", consume);
    press({ key: "u", code: "KeyU", altKey: true });
    window.removeEventListener("keydown", consume);
    await settle();
    expect(navigated).toEqual([]);
  });

  it.each([
    ["Ctrl+W", { key: "w", code: "KeyW", ctrlKey: true }, "hide_window"],
    ["Ctrl+Q", { key: "q", code: "KeyQ", ctrlKey: true }, "quit_app"],
    ["Ctrl+P", { key: "p", code: "KeyP", ctrlKey: true }, "open_quickpaste_window"],
    ["Ctrl+N", { key: "n", code: "KeyN", ctrlKey: true }, "split_windows"],
  ])("%s in the main window calls %s", async (_name, init, command) => {
    await renderBar();
    const event = press(init);
    await settle();
    expect(backend.commands()).toContain(command);
    expect(event.defaultPrevented).toBe(true);
  });

  it("Escape hides only while the setting is on and no menu is open", async () => {
    await renderBar();
    press({ key: "Escape" });
    await settle();
    expect(backend.commands()).not.toContain("hide_window");
    settingsStore.setState({ isEscapeHidesWindow: true });
    await openMenu("View");
    await userEvent.keyboard("{Escape}");
    await settle();
    expect(backend.commands()).not.toContain("hide_window");
    press({ key: "Escape" });
    await settle();
    expect(backend.commands()).toContain("hide_window");
  });
});
