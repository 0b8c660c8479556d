// A main page kept closed at start starts its text service only when first
// shown; the language rules of the start still hold before that.
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBackend, type FakeBackend } from "../test/fake_backend";
import { isTextServiceStarted, LANGUAGE_STORAGE_KEY, startTextService, texts } from "../i18n/service";
import { initialSettingsState, settings, settingsStore } from "./settings";
import { applyStoredLanguage, changeLanguage } from "./language";

let backend: FakeBackend;

beforeEach(() => {
  backend = installFakeBackend("main");
  settingsStore.setState(initialSettingsState(), true);
});

describe("before the text service starts", () => {
  it.each([
    // In this order: the first switch decides the language the second compares with.
    ["a first run's system language is stored and spoken by the tray", "nl", "", "nl"],
    ["a stored language the page does not have yet is passed on", "nl", "de", "de"],
  ])("%s", async (_name, remembered, stored, expected) => {
    localStorage.setItem(LANGUAGE_STORAGE_KEY, remembered);
    await applyStoredLanguage(stored);
    expect(isTextServiceStarted()).toBe(false);
    expect(backend.argsOf("update_setting")).toEqual([{ setting: { name: "userSelectedLanguage", valueText: expected } }]);
    expect(backend.argsOf("change_menu_language")).toEqual([{ language: expected }]);
    expect(window.__locale__).toBe(expected);
  });

  it("follows another window's choice, and the texts start in the last language chosen", async () => {
    localStorage.clear();
    await changeLanguage("fr", true);
    expect(settings().userSelectedLanguage).toBe("fr");
    expect(backend.commands().filter((command) => !command.startsWith("plugin:event|listen"))).toEqual([]);
    await startTextService();
    expect(texts.language).toBe("fr");
    expect(texts.t("Copy")).toBe("Copier");
  });
});
