import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../../i18n/service";
import { pageStore } from "../../../state/page_state";
import { initialSettingsState, settingsStore } from "../../../state/settings";
import { initialSignals, signalStore } from "../../../state/signal_store";
import { uiStore } from "../../../state/ui_store";
import { installFakeBackend, type FakeBackend } from "../../../test/fake_backend";
import { HOTKEY_ALERT_KEY, hotkeyProblemText, runHotkeyWarning } from "./hotkey_warning";
import type { HotkeyInfo } from "../../../bridge";

let backend: FakeBackend;
const BROKEN: HotkeyInfo[] = [
  { action: "toggleWindows", label: "Ctrl+Shift+V", problem: "usedByOtherHotkey" },
  { action: "quickPaste", label: "Ctrl+Alt+V", problem: null },
];

beforeAll(async () => {
  await startTextService("en");
});

beforeEach(() => {
  sessionStorage.clear();
  backend = installFakeBackend("main");
  backend.on("get_hotkeys", () => BROKEN);
  settingsStore.setState({ ...initialSettingsState(), isAppReady: true });
  signalStore.setState(initialSignals(), true);
  uiStore.getState().set({ isHideMainWindow: false });
  pageStore.setState({ toasts: [] });
});

afterEach(() => vi.restoreAllMocks());

describe("the hotkey warning", () => {
  it("names each broken hotkey with its keys and problem", async () => {
    expect(await hotkeyProblemText(BROKEN)).toBe("Show/Hide Main App Window (Ctrl+Shift+V): Corvanta already uses this hotkey.");
    expect(await hotkeyProblemText([{ action: "quickPaste", label: "", problem: "notSaved" }, { ...BROKEN[0], problem: "unavailable" }]))
      .toBe("Show/Hide Quick Paste Window: Could not save this setting. Show/Hide Main App Window (Ctrl+Shift+V): Another app or the system already uses this hotkey.");
    expect(await hotkeyProblemText([])).toBe("");
  });

  it.each([
    ["shows once, destructive, for 10 seconds", false, false, 1],
    ["waits while the main window is hidden", true, false, 0],
    ["waits while the screen is locked", false, true, 0],
  ])("%s", async (_name, hidden, locked, shown) => {
    uiStore.getState().set({ isHideMainWindow: hidden });
    signalStore.setState({ isAppLocked: locked });
    await runHotkeyWarning();
    await runHotkeyWarning();
    const toasts = pageStore.getState().toasts;
    expect(toasts.length).toBe(shown);
    expect(toasts.every((toast) => toast.variant === "destructive" && toast.duration === 10_000)).toBe(true);
    expect(sessionStorage.getItem(HOTKEY_ALERT_KEY)).toBe(shown ? "true" : null);
  });

  it("asks once for the checks the start runs together, and again on a later show", async () => {
    backend.on("get_hotkeys", () => BROKEN.slice(1));
    await Promise.all([runHotkeyWarning(), runHotkeyWarning()]);
    expect(backend.commands().filter((command) => command === "get_hotkeys")).toHaveLength(1);
    await runHotkeyWarning();
    expect(backend.commands().filter((command) => command === "get_hotkeys")).toHaveLength(2);
  });

  it("shows the toast once for two checks that shared an answer", async () => {
    await Promise.all([runHotkeyWarning(), runHotkeyWarning()]);
    expect(pageStore.getState().toasts).toHaveLength(1);
  });
});
