import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBackend, type FakeBackend } from "../test/fake_backend";
import { initialSettingsState, settings, settingsStore } from "../state/settings";
import { pageStore } from "../state/page_state";
import { initialSignals, signalStore } from "../state/signal_store";
import { uiStore } from "../state/ui_store";
import { applyPasteDelayRule } from "./start_reply";
import { applySplitViewRule, onWindowEvent, startMainPage } from "./startup";

vi.mock("../state/language", () => ({ applyStoredLanguage: vi.fn(async () => {}) }));
const firstRun = vi.hoisted(() => ({ load: vi.fn(async () => ({})) }));
vi.mock("../features/first_run", () => ({ loadFirstRunDialog: firstRun.load }));

let backend: FakeBackend;

function reply(settingsRows: Record<string, object> = {}) {
  const rows = Object.fromEntries(Object.entries(settingsRows).map(([name, row]) => [name, { name, ...row }]));
  return JSON.stringify({ permissionstrusted: true, constants: { app_data_dir: "/data", app_dev_data_dir: "", app_detect_languages_supported: ["rust", "python"] }, settings: rows });
}

beforeEach(() => {
  settingsStore.setState(initialSettingsState(), true);
  signalStore.setState(initialSignals(), true);
  pageStore.setState({ isFirstRunDialogOpen: false });
  uiStore.getState().set({ isSplitPanelView: false });
  backend = installFakeBackend("main");
  backend.on("is_autostart_enabled", () => true);
  vi.spyOn(console, "error").mockImplementation(() => {});
});

describe("the main page's start", () => {
  it("fills the store from app_ready and opens the first-run dialog on a fresh installation", async () => {
    backend.on("app_ready", () => reply({ historyLimit: { valueInt: 9 } }));
    await startMainPage("main");
    expect(settings()).toMatchObject({ isAppReady: true, historyLimit: 9, appDataDir: "/data" });
    expect(settings().CONST.APP_DETECT_LANGUAGES_SUPPORTED).toEqual(["rust", "python"]);
    expect(backend.argsOf("plugin:window|set_size")).toEqual([{ size: { width: 1105, height: 710 } }]);
    expect(pageStore.getState().isFirstRunDialogOpen).toBe(true);
  });

  it.each([
    ["shown", "visible", 1],
    ["kept closed", "hidden", 0],
  ])("a %s page opens the first-run dialog, loading its chunk only when on screen", async (_name, visibility, loads) => {
    firstRun.load.mockClear();
    vi.spyOn(document, "visibilityState", "get").mockReturnValue(visibility as DocumentVisibilityState);
    backend.on("app_ready", () => reply());
    await startMainPage("main");
    vi.restoreAllMocks();
    expect(pageStore.getState().isFirstRunDialogOpen).toBe(true);
    expect(firstRun.load).toHaveBeenCalledTimes(loads);
  });

  it.each([
    ["a failed app_ready", () => backend.fail("app_ready", "Main window not found")],
    ["a null answer", () => backend.on("app_ready", () => null)],
    ["an unparsable answer", () => backend.on("app_ready", () => "{not json")],
  ])("%s leaves the defaults and the page usable", async (_name, arrange) => {
    arrange();
    await startMainPage("main");
    expect(settings()).toEqual(initialSettingsState());
  });

  it.each([
    ["the lock at start", { isScreenLockPassCodeRequireOnStart: { valueBool: true } }, true],
    ["a locked application", { isAppLocked: { valueBool: true } }, true],
    ["no lock", {}, false],
  ])("raises the lock screen for %s", async (_name, rows, locked) => {
    backend.on("app_ready", () => reply({ isFirstRun: { valueBool: false }, ...rows }));
    await startMainPage("history");
    expect(signalStore.getState().isAppLocked).toBe(locked);
  });

  it("turns on the start with the system unless told to skip", async () => {
    backend.on("is_autostart_enabled", () => false);
    backend.on("app_ready", () => reply());
    await startMainPage("main");
    expect(backend.argsOf("autostart")).toEqual([{ enabled: true }]);
    backend.sent.length = 0;
    backend.on("app_ready", () => reply({ isSkipAutoStartPrompt: { valueBool: true } }));
    await startMainPage("main");
    expect(backend.commands()).not.toContain("is_autostart_enabled");
  });
});

describe("start-up rules", () => {
  it.each([
    ["windows", { copyPasteDelay: { valueInt: 0 } }, [{ setting: { name: "copyPasteDelay", valueInt: 2 } }]],
    ["windows", { copyPasteDelay: { valueInt: 1 } }, []],
    ["windows", {}, []],
    ["linux", { copyPasteDelay: { valueInt: 0 } }, []],
  ])("on %s the rows %j write %j", async (os, rows, writes) => {
    await applyPasteDelayRule(os, JSON.parse(reply(rows)));
    expect(backend.argsOf("update_setting")).toEqual(writes);
  });

  it.each([
    ["a stored split view decides", "history", { isSplitView: { valueBool: true } }, false, {}, true, false],
    ["the remembered split splits again", "main", {}, true, {}, true, true],
    ["one panel only clears the remembered split", "main", {}, true, { isHistoryPanelVisibleOnly: true }, false, false],
    ["the history page never splits", "history", {}, true, {}, true, false],
  ])("%s", async (_name, kind, rows, remembered, state, expected, splits) => {
    uiStore.getState().set({ isSplitPanelView: remembered });
    settingsStore.setState(state);
    await applySplitViewRule(kind as "main", JSON.parse(reply(rows)));
    expect(uiStore.getState().isSplitPanelView).toBe(expected);
    expect(backend.commands().includes("split_windows")).toBe(splits);
  });
});

describe("page-level events", () => {
  it("follows the main window's visibility", () => {
    onWindowEvent("history", "main-window-hide");
    expect(uiStore.getState().isHideMainWindow).toBe(true);
    onWindowEvent("history", "main-window-show");
    expect(uiStore.getState().isHideMainWindow).toBe(false);
  });
});
