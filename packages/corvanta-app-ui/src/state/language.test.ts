import { beforeAll, beforeEach, describe, expect, it } from "vitest";
import { installFakeBackend, type FakeBackend } from "../test/fake_backend";
import { startTextService, texts } from "../i18n/service";
import { initialSettingsState, settings, settingsStore } from "./settings";
import { applyStoredLanguage, changeLanguage, currentLanguage } from "./language";

let backend: FakeBackend;

beforeAll(() => startTextService("en"));

beforeEach(async () => {
  backend = installFakeBackend("main");
  await texts.changeLanguage("en");
  settingsStore.setState(initialSettingsState(), true);
});

describe("switching the language", () => {
  it("writes the choice, tells the other windows and the back end", async () => {
    await changeLanguage("fr");
    expect(texts.t("Copy")).toBe("Copier");
    expect(document.documentElement.lang).toBe("en");
    expect(window.__locale__).toBe("fr");
    expect(backend.emitted("settings-store-sync")).toEqual([{ windowLabel: "main", payload: { setting: "userSelectedLanguage", value: "fr" } }]);
    expect(backend.argsOf("update_setting")).toEqual([{ setting: { name: "userSelectedLanguage", valueText: "fr" } }]);
    expect(backend.argsOf("change_menu_language")).toEqual([{ language: "fr" }]);
    expect(settings().userSelectedLanguage).toBe("fr");
  });

  const trayCommands = () => backend.commands().filter((command) => command === "change_menu_language" || command === "build_system_menu");

  it.each([
    ["to another language rebuilds the tray menu once, in the new language", "", "fr", ["change_menu_language", "build_system_menu"]],
    ["back from a stored language rebuilds it too", "de", "en", ["change_menu_language", "build_system_menu"]],
    ["to the system language on a first run leaves it alone", "", "en", []],
    ["to the stored language leaves it alone", "fr", "fr", []],
  ])("a switch %s", async (_name, stored, code, expected) => {
    settingsStore.setState({ userSelectedLanguage: stored });
    await changeLanguage(code);
    expect(backend.argsOf("update_setting")).toEqual([{ setting: { name: "userSelectedLanguage", valueText: code } }]);
    expect(trayCommands()).toEqual(expected);
  });

  it("follows another window without writing anything", async () => {
    await changeLanguage("nl", true);
    expect(document.documentElement.lang).toBe("nl");
    expect(settings().userSelectedLanguage).toBe("nl");
    expect(backend.commands().filter((command) => !command.startsWith("plugin:event|listen"))).toEqual([]);
  });

  it("answers the language being switched to while the switch runs", async () => {
    settingsStore.setState({ userSelectedLanguage: "en" });
    const switching = changeLanguage("ja");
    expect(currentLanguage()).toBe("ja");
    await switching;
    expect(currentLanguage()).toBe("ja");
  });

  it.each([
    ["a stored language different from the current one", "de", "de"],
    ["a stored language equal to the current one", "en", "en"],
  ])("at start: %s", async (_name, stored, expected) => {
    await applyStoredLanguage(stored);
    expect(texts.language).toBe(expected);
    expect(backend.argsOf("change_menu_language").length).toBe(stored === "en" ? 0 : 1);
  });
});
