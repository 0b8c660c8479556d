import { describe, expect, it, vi } from "vitest";
import { defaultSettings, SPECIAL_PASTE_OPERATIONS } from "./keys";
import { rowFor, storeValueFor, valuesFromRows } from "./rows";

describe("loading rows", () => {
  it("loads every default from a database without rows", () => {
    const loaded = { ...defaultSettings(), ...valuesFromRows({}, false) };
    expect(loaded).toEqual(defaultSettings());
    expect(loaded.enabledSpecialPasteOperations).toHaveLength(46);
    expect(loaded.isAnonymousAnalyticsEnabled).toBe(true);
    expect(loaded.historyPreviewLineLimit).toBeNull();
  });

  it.each([
    ["a generic bool by the kind of its default", { isBottomBarHidden: { name: "", valueBool: false } }, "isBottomBarHidden", false],
    ["a generic int", { historyLimit: { name: "", valueInt: 250 } }, "historyLimit", 250],
    ["a generic text", { deleteConfirmation: { name: "", valueText: "never" } }, "deleteConfirmation", "never"],
    ["a row without the kind's field keeps the default", { historyLimit: { name: "", valueText: "7" } }, "historyLimit", undefined],
    ["a list split on commas", { appToursCompletedList: { name: "", valueText: "a,b" } }, "appToursCompletedList", ["a", "b"]],
    ["a list drops empty entries", { protectedCollections: { name: "", valueText: ",x,,y," } }, "protectedCollections", ["x", "y"]],
    ["an empty operations row loads the full list", { enabledSpecialPasteOperations: { name: "", valueText: "" } },
      "enabledSpecialPasteOperations", SPECIAL_PASTE_OPERATIONS],
    ["one stored operation loads just that one", { enabledSpecialPasteOperations: { name: "", valueText: "upperCase" } },
      "enabledSpecialPasteOperations", ["upperCase"]],
    ["stored templates are parsed", { globalTemplates: { name: "", valueText: '[{"id":"1","name":"n","value":"v","isEnabled":true}]' } },
      "globalTemplates", [{ id: "1", name: "n", value: "v", isEnabled: true }]],
    ["templates that are no list become an empty list", { globalTemplates: { name: "", valueText: '{"id":1}' } }, "globalTemplates", []],
    ["a nullable int", { idleScreenAutoLockTimeInMinutes: { name: "", valueInt: 5 } }, "idleScreenAutoLockTimeInMinutes", 5],
    ["a null field keeps the default", { copyPasteDelay: { name: "", valueInt: null } }, "copyPasteDelay", undefined],
  ])("%s", (_name, rows, key, expected) => {
    expect((valuesFromRows(rows, false) as Record<string, unknown>)[key]).toEqual(expected);
  });

  it("logs and empties broken template text", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(valuesFromRows({ globalTemplates: { name: "", valueText: "{broken" } }, false).globalTemplates).toEqual([]);
    expect(error.mock.calls[0][0]).toBe("Error parsing globalTemplates from storage during initSettings:");
    error.mockRestore();
  });

  it.each([
    [undefined, false, true],
    [true, false, true],
    [false, false, false],
    [true, true, false],
  ])("analytics row %s with the ignore key %s loads %s", (stored, ignored, expected) => {
    const rows = stored === undefined ? {} : { isAnonymousAnalyticsEnabled: { name: "", valueBool: stored } };
    expect(valuesFromRows(rows, ignored).isAnonymousAnalyticsEnabled).toBe(expected);
  });
});

describe("writing rows", () => {
  it.each([
    [true, { name: "k", valueBool: true }],
    ["text", { name: "k", valueText: "text" }],
    [7, { name: "k", valueInt: 7 }],
    [null, { name: "k", valueInt: null, valueText: null, valueBool: null }],
  ])("the value %s gives the row %j", (value, row) => {
    expect(rowFor("k", value)).toEqual(row);
  });

  it("reads list and template texts back into the store's form", () => {
    expect(storeValueFor("appToursSkippedList", "a,,b")).toEqual(["a", "b"]);
    expect(storeValueFor("globalTemplates", "[]")).toEqual([]);
    expect(storeValueFor("deleteConfirmation", "ask")).toBe("ask");
  });
});
