import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
import { addGlobalTemplate } from "./screen_setters";
import {
  initialSettingsState, initSettings, plainSetters, setHistoryPreviewLineLimit,
  setIsAnonymousAnalyticsEnabled, setIsHistoryPanelVisibleOnly, setIsSavedClipsPanelVisibleOnly,
  setIsSingleClickKeyboardFocus, setScreenLockPassCode, settings, settingsStore, updateSetting,
} from "./index";

let backend: FakeBackend;

beforeEach(() => {
  settingsStore.setState(initialSettingsState(), true);
  localStorage.clear();
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
});

const written = () => backend.argsOf("update_setting").map((args) => args.setting);

describe("initSettings", () => {
  it("keeps only known keys and never lets a missing value overwrite a default", () => {
    initSettings({ historyLimit: 20, unknownKey: 1, copyPasteDelay: null, clipNotesMaxWidth: undefined });
    expect(settings()).toMatchObject({ historyLimit: 20, copyPasteDelay: 0, clipNotesMaxWidth: 220, isAppReady: true });
    expect("unknownKey" in settings()).toBe(false);
  });

  it("takes the analytics preference only while it is unknown", () => {
    initSettings({ isAnonymousAnalyticsEnabled: false });
    expect(settings().isAnonymousAnalyticsEnabled).toBe(false);
    initSettings({ isAnonymousAnalyticsEnabled: true });
    expect(settings().isAnonymousAnalyticsEnabled).toBe(false);
  });
});

describe("updateSetting", () => {
  it("writes the row, then sets the store, and rebuilds the tray menu for tray keys", async () => {
    await updateSetting("isHistoryEnabled", false);
    expect(written()).toEqual([{ name: "isHistoryEnabled", valueBool: false }]);
    expect(backend.commands()).toContain("build_system_menu");
    expect(settings().isHistoryEnabled).toBe(false);
  });

  it("leaves the store unchanged when the write fails", async () => {
    backend.fail("update_setting", "database is locked");
    await updateSetting("historyLimit", 5);
    expect(settings().historyLimit).toBe(1000);
    expect(backend.commands()).not.toContain("build_system_menu");
  });

  it("writes lists joined and keeps them as lists", async () => {
    await plainSetters.setAppToursSkippedList(["a", "", "b"]);
    expect(written()).toEqual([{ name: "appToursSkippedList", valueText: "a,b" }]);
    expect(settings().appToursSkippedList).toEqual(["a", "b"]);
  });

  it.each([
    ["an empty passcode is stored as null", () => setScreenLockPassCode(""), "screenLockPassCode"],
    ["a preview line limit of 0 is stored as null", () => setHistoryPreviewLineLimit(0), "historyPreviewLineLimit"],
  ])("%s", async (_name, write, key) => {
    await write();
    expect(written()).toEqual([{ name: key, valueInt: null, valueText: null, valueBool: null }]);
    expect((settings() as unknown as Record<string, unknown>)[key]).toBeNull();
  });
});

describe("setters with more than one step", () => {
  it("turns single-click paste off when keyboard focus turns on, here and in the other windows", async () => {
    settingsStore.setState({ isSingleClickToCopyPaste: true });
    await setIsSingleClickKeyboardFocus(true);
    expect(written()).toEqual([
      { name: "isSingleClickToCopyPaste", valueBool: false },
      { name: "isSingleClickKeyboardFocus", valueBool: true },
    ]);
    const announced = backend.emitted("settings-store-sync").map((message) => (message as { payload: unknown }).payload);
    expect(announced).toEqual([
      { setting: "isSingleClickKeyboardFocus", value: true },
      { setting: "isSingleClickToCopyPaste", value: false },
    ]);
  });

  it.each([
    ["saved-clips-only off while history-only is off turns history-only on", { isSavedClipsPanelVisibleOnly: true },
      () => setIsSavedClipsPanelVisibleOnly(false), { isHistoryPanelVisibleOnly: true, isSavedClipsPanelVisibleOnly: false }],
    ["history-only on clears saved-clips-only", { isSavedClipsPanelVisibleOnly: true },
      () => setIsHistoryPanelVisibleOnly(true), { isHistoryPanelVisibleOnly: true, isSavedClipsPanelVisibleOnly: false }],
  ])("%s", async (_name, before, write, expected) => {
    settingsStore.setState(before);
    await write();
    expect(settings()).toMatchObject(expected);
    expect(backend.commands()).toContain("join_windows");
  });

  it("adds no blank global template", async () => {
    await addGlobalTemplate({ name: "  ", value: "x" });
    expect(backend.sent).toEqual([]);
    await addGlobalTemplate({ name: "sig", value: "Regards" });
    expect(settings().globalTemplates).toMatchObject([{ name: "sig", value: "Regards", isEnabled: true }]);
  });
});

describe("the analytics preference", () => {
  it("answers the write's outcome and turns a failed 'on' back off", async () => {
    settingsStore.setState({ isAnonymousAnalyticsEnabled: false });
    backend.fail("update_setting", "disk full");
    expect(await setIsAnonymousAnalyticsEnabled(true)).toBe(false);
    expect(settings().isAnonymousAnalyticsEnabled).toBe(false);
    expect(localStorage.getItem("plausible_ignore")).toBe("true");
  });

  it("keeps a newer choice when an older write fails", async () => {
    let fail: (reason: string) => void = () => {};
    backend.on("update_setting", () => new Promise((_resolve, reject) => (fail = reject)));
    const first = setIsAnonymousAnalyticsEnabled(true);
    backend.on("update_setting", () => "ok");
    const second = setIsAnonymousAnalyticsEnabled(true);
    await second;
    fail("timeout");
    expect(await first).toBe(false);
    expect(settings().isAnonymousAnalyticsEnabled).toBe(true);
  });
});
