import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBackend, settle, type FakeBackend } from "../test/fake_backend";
import { initialSettingsState, settings, settingsStore } from "../state/settings";
import { uiStore } from "../state/ui_store";
import { onNavigateMain, onSettingUpdate, onWindowEvent } from "./page_events";
import { setNavigator } from "./navigation";

let backend: FakeBackend;

beforeEach(() => {
  settingsStore.setState(initialSettingsState(), true);
  backend = installFakeBackend("main");
});

describe("page-level events", () => {
  it.each([
    [{ name: "isHistoryEnabled", value_bool: false }, { name: "isHistoryEnabled", valueBool: false }],
    [{ name: "isImageCaptureDisabled", value_bool: true }, { name: "isImageCaptureDisabled", valueBool: true }],
    [{ name: "isAppLocked", value_bool: true }, undefined],
    [{ name: "isHistoryEnabled" }, undefined],
    [null, undefined],
  ])("setting:update %j writes %j", async (payload, row) => {
    onSettingUpdate(payload);
    await settle();
    expect(backend.argsOf("update_setting")[0]?.setting).toEqual(row);
    expect(settings().isHistoryEnabled).toBe(row?.name === "isHistoryEnabled" ? row.valueBool : true);
  });

  it("navigate-main to the current path neither shows nor focuses the window", async () => {
    const navigate = vi.fn();
    setNavigator(navigate);
    history.replaceState(null, "", "/history");
    await onNavigateMain({ location: "/history", isSetFocus: true });
    expect(backend.sent).toEqual([]);
    await onNavigateMain({ location: "/menu", isSetFocus: true });
    expect(backend.commands()).toEqual(["plugin:window|show", "plugin:window|set_focus"]);
    expect(navigate).toHaveBeenCalledWith("/menu", { replace: true });
  });

  it("follows the main window's visibility", () => {
    onWindowEvent("history", "main-window-hide");
    expect(uiStore.getState().isHideMainWindow).toBe(true);
    onWindowEvent("history", "main-window-show");
    expect(uiStore.getState().isHideMainWindow).toBe(false);
  });
});
