import { afterAll, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import {
  currentLanguageSource, initialSettingsState, languageChosenElsewhere, listenToSettingAnnouncements, multipleClipsTurnedOff,
  onSettingUpdate, plainSetters, setOption, settings, settingsStore,
} from "./index";

let backend: FakeBackend;
const languageSwitches: string[] = [];

beforeEach(() => {
  settingsStore.setState(initialSettingsState(), true);
  backend = installFakeBackend("history");
  languageSwitches.length = 0;
});

const unsubscribe = languageChosenElsewhere.subscribe((code) => void languageSwitches.push(code));
currentLanguageSource.fill(() => "en");
afterAll(unsubscribe);

describe("announcing", () => {
  it("wraps the change with the sender's window label and then writes it", async () => {
    await setOption("historyLimit", 50);
    expect(backend.emitted("settings-store-sync")).toEqual([{ windowLabel: "history", payload: { setting: "historyLimit", value: 50 } }]);
    expect(backend.argsOf("update_setting")).toEqual([{ setting: { name: "historyLimit", valueInt: 50 } }]);
  });

  it("announces synced keys only", async () => {
    await plainSetters.setCopyPasteDelay(4);
    await plainSetters.setIsFirstRun(false);
    expect(backend.emitted("settings-store-sync")).toHaveLength(1);
  });
});

describe("receiving", () => {
  const message = (windowLabel: string, setting: string, value: unknown) =>
    ({ windowLabel, payload: { setting, value } });

  it.each([
    ["main", "history", "copyPasteDelay", 5, 5],
    ["history", "main", "copyPasteDelay", 5, 5],
    ["history", "history", "copyPasteDelay", 5, 0],
    ["main", "main", "copyPasteDelay", 5, 0],
    ["quickpaste", "main", "copyPasteDelay", 5, 0],
    ["history", "quickpaste", "historyLimit", 20, 20],
    ["history", "main", "isFirstRun", false, true],
    ["history", "main", "copyPasteDelay", "5", 0],
    ["history", "main", "unknownKey", 1, undefined],
    ["history", "main", "screenLockPassCode", "h4sh", "h4sh"],
    ["history", "main", "isQuickPasteCopyOnly", true, true],
  ])("a %s page receiving from %s: %s = %j leaves %j", async (receiver, sender, key, value, expected) => {
    window.__corvantaBridge = { ...window.__corvantaBridge!, label: receiver };
    const stop = await listenToSettingAnnouncements(receiver as "main");
    backend.deliver("settings-store-sync", message(sender, key, value));
    await stop();
    expect((settings() as unknown as Record<string, unknown>)[key]).toEqual(expected);
  });

  it("switches the language without writing it again, and only when it differs", async () => {
    const stop = await listenToSettingAnnouncements("history");
    backend.deliver("settings-store-sync", message("main", "userSelectedLanguage", "de"));
    backend.deliver("settings-store-sync", message("main", "userSelectedLanguage", "en"));
    await stop();
    await settle();
    expect(languageSwitches).toEqual(["de"]);
    expect(backend.commands()).not.toContain("update_setting");
  });

  it("closes all but the last open clip when multiple clips are turned off elsewhere", async () => {
    const close = vi.fn();
    const stopClosing = multipleClipsTurnedOff.subscribe(close);
    settingsStore.setState({ isMultipleClipsOpenEnabled: true });
    const stop = await listenToSettingAnnouncements("main");
    backend.deliver("settings-store-sync", message("history", "isMultipleClipsOpenEnabled", false));
    await stop();
    stopClosing();
    expect(close).toHaveBeenCalledOnce();
  });
});

describe("the tray's switches", () => {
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
});
