import { describe, expect, it } from "vitest";
import { releaseDateText, remindLaterDate, shouldSkipVersionCheck, skipCovers } from "./updater_rules";

describe("update check rules", () => {
  // A stored skip covers its own text always, and older versions only when
  // it is three dot-separated numbers.
  it.each([
    ["0.9.0", "0.8.9", true], ["0.9.0", "0.9.0", true], ["0.9.0", "0.9.1", false], ["0.9.0", "0.10.0", false],
    ["0.10.0", "0.9.9", true], ["1.0", "1.0", true], ["1.0", "1.0.0", false], ["1.0", "0.9.0", false],
    ["v0.9.0", "0.8.0", false], ["1.0.0-beta", "0.9.0", false],
  ])("a skip of %s covers %s: %s", (skip, offered, covered) => {
    expect(skipCovers(skip, offered)).toBe(covered);
  });

  it.each([
    ["a manual check never skips", "0.9.0", true, { today: "2026-12-16", remindLater: "2026-12-18", skipVersion: "0.9.0" }, false],
    ["a reminder after today skips", "0.9.0", false, { today: "2026-12-16", remindLater: "2026-12-18", skipVersion: null }, true],
    ["a reminder that has come does not", "0.9.0", false, { today: "2026-12-18", remindLater: "2026-12-18", skipVersion: null }, false],
    ["the skipped version skips", "0.9.0", false, { today: "2026-12-16", remindLater: null, skipVersion: "0.9.0" }, true],
    ["an older version than the skipped one skips", "0.8.5", false, { today: "2026-12-16", remindLater: null, skipVersion: "0.9.0" }, true],
    ["a newer version does not", "0.9.1", false, { today: "2026-12-16", remindLater: null, skipVersion: "0.9.0" }, false],
    ["a skip that is no full version suppresses only itself", "1.0.0", false, { today: "2026-12-16", remindLater: null, skipVersion: "1.0" }, false],
    ["a reminder from the 10th still waits on the 12th", "0.9.1", false, { today: "2026-12-12", remindLater: "2026-12-13", skipVersion: null }, true],
    ["and ends when the 13th begins", "0.9.1", false, { today: "2026-12-13", remindLater: "2026-12-13", skipVersion: null }, false],
  ])("%s", (_name, version, manual, facts, skip) => {
    expect(shouldSkipVersionCheck(version, manual, facts)).toBe(skip);
  });

  it("reminds three days later and writes release dates both ways", () => {
    expect(remindLaterDate(new Date(2026, 11, 30))).toBe("2027-01-02");
    expect(releaseDateText("2026-12-05T10:00:00Z")).toEqual({ long: "05 December, 2026", iso: "2026-12-05" });
    expect(releaseDateText("")).toEqual({ long: "", iso: "" });
  });
});
