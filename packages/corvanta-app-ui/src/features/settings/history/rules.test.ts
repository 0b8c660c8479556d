import { describe, expect, it } from "vitest";
import {
  autoClearAmounts, cleanListText, enableAll, enabledCount, lengthFromField, maskWords, minLinesFromField, orderedCategories,
  startingPriority, toggleCategory, toggleLanguage, toggleOperation,
} from "./rules";

describe("history settings rules", () => {
  it.each([
    ["  alpha\n\n\nbeta\n", "alpha\nbeta"],
    ["one\r\n\r\ntwo", "one\ntwo"],
    ["\n\n", ""],
  ])("cleans a list text %j", (typed, stored) => {
    expect(cleanListText(typed)).toBe(stored);
  });

  it.each([
    ["alpha be c", "a•••a b• c•"],
    ["secret\nab  x", "s••••t\na• x•"],
  ])("masks %j", (plain, masked) => {
    expect(maskWords(plain)).toBe(masked);
  });

  it.each([
    ["days", [1, 2, 3, 4, 5, 6]], ["weeks", [1, 2, 3]], ["months", [1, 3, 6, 8]], ["year", [1, 2]],
  ])("offers the auto-clear amounts of %s", (unit, amounts) => {
    expect(autoClearAmounts(unit)).toEqual(amounts);
  });

  it("reads length and line fields", () => {
    expect([lengthFromField(""), lengthFromField("-5"), lengthFromField("12"), lengthFromField("x")]).toEqual([0, -5, 12, null]);
    expect([minLinesFromField(""), minLinesFromField("4"), minLinesFromField("0"), minLinesFromField("abc")]).toEqual([0, 4, null, null]);
  });

  it("keeps at most seven detection languages and their priority", () => {
    const seven = ["a", "b", "c", "d", "e", "f", "g"];
    expect(toggleLanguage(seven, seven, "h")).toBeNull();
    expect(toggleLanguage(seven, ["g", "a"], "a")).toEqual({ enabled: ["b", "c", "d", "e", "f", "g"], priority: ["g"] });
    expect(toggleLanguage(["a"], ["a"], "b")).toEqual({ enabled: ["a", "b"], priority: ["a", "b"] });
    expect(startingPriority(["", " "], ["rust", "go"])).toEqual(["rust", "go"]);
    expect(startingPriority(["go"], ["rust", "go"])).toEqual(["go"]);
  });

  it("switches special copy/paste categories and operations", () => {
    expect(orderedCategories(["textTools", "textCase"]).slice(0, 3)).toEqual(["textTools", "textCase", "codeFormatting"]);
    const off = toggleCategory(["textCase", "textTools"], ["upperCase", "reverseText", "lowerCase"], "textCase", false);
    expect(off).toEqual({ order: ["textTools"], enabled: ["reverseText"] });
    const on = toggleCategory(off.order, off.enabled, "textCase", true);
    expect(on.order).toEqual(["textTools", "textCase"]);
    expect(on.enabled).toEqual(["reverseText", "upperCase", "lowerCase", "titleCase", "sentenceCase", "invertCase"]);
    expect(enabledCount("textCase", ["upperCase"])).toBe("1/5");
    expect(toggleOperation(["a"], "b")).toEqual(["a", "b"]);
    const all = enableAll();
    expect(all.enabled).toHaveLength(46);
    expect(all.enabled).not.toContain("htmlToPlainText");
    expect(enabledCount("formatConverter", all.enabled)).toBe("16/17");
  });
});
