import { describe, expect, it } from "vitest";
import { buildSettingsSearch, type Lookup } from "./search";
import { highlight, normalize, shortenAt, tokens } from "./text_match";

const GERMAN: Record<string, string> = {
  "Auto-Update on Capture": "Café-Aktualisierung bei Aufnahme",
  "Capture History": "Verlauf aufzeichnen",
};
const lookup: Lookup = (language, [, key]) => (language === "de" ? GERMAN[key] : key);

describe("text matching", () => {
  it.each([
    ["Café", "cafe"],
    ["ÉCOLE Straße", "ecole strasse"],
    ["Dıyarbakır", "diyarbakir"],
    ["Ångström", "angstrom"],
  ])("normalises %s", (text, folded) => {
    expect(normalize(text)).toBe(folded);
  });

  it("splits tokens at white space and punctuation", () => {
    expect(tokens("  Auto-Clear, settings!  ")).toEqual(["auto", "clear", "settings"]);
    expect(tokens(" ... ")).toEqual([]);
  });

  it("highlights the shown characters a folded token came from", () => {
    expect(highlight("Mon Café!", ["cafe"])).toEqual([{ text: "Mon ", marked: false }, { text: "Café", marked: true }, { text: "!", marked: false }]);
    expect(highlight("Straße", ["ss"])).toEqual([{ text: "Stra", marked: false }, { text: "ß", marked: true }, { text: "e", marked: false }]);
  });

  it.each([
    ["short", "the target is near the start", "target", "the target is near the start"],
    ["cut at a space", "Some words before the part that finally holds the needle here", "needle",
      "…finally holds the needle here"],
    ["cut inside a long word", `${"x".repeat(40)}needle`, "needle", `…${"x".repeat(12)}needle`],
  ])("shortens a hint: %s", (_name, text, token, shown) => {
    expect(shortenAt(text, token)).toBe(shown);
  });
});

describe("settings search", () => {
  const search = buildSettingsSearch("linux", "de", lookup);
  const on = { isHistoryEnabled: true, isHistoryDetectLanguageEnabled: true };

  it("finds a German title without its accent and in English", () => {
    const history = search("cafe", on).find((group) => group.path === "history");
    expect(history?.results.map((result) => result.title)).toEqual(["Café-Aktualisierung bei Aufnahme"]);
    const english = search("auto update", on)[0];
    expect(english.results[0].id).toBe("Auto-Update on Capture");
    expect(english.results[0].hint).toBe("Auto-Update on Capture");
  });

  it("ranks a title that starts with the query above a mention in a text", () => {
    const results = search("auto", on).find((group) => group.path === "history")!.results;
    const clear = results.findIndex((result) => result.id === "Auto-Clear Settings");
    const limit = results.findIndex((result) => result.id === "Special Copy/Paste Operations");
    expect(results[0].rank).toBe(0);
    expect(results[clear].rank).toBe(0);
    expect(limit === -1 || limit > clear).toBe(true);
  });

  it("points a card whose setting is off at the card that turns it on", () => {
    const [group] = search("stop words", { isHistoryEnabled: false });
    expect(group.results[0]).toMatchObject({ id: "Stop Words List", turnOnFirst: "Verlauf aufzeichnen", targets: ["Capture History"] });
    expect(search("stop words", on)[0].results[0]).toMatchObject({ turnOnFirst: null, targets: ["Stop Words List"] });
  });

  it("targets a row and its parent card, and hints the parent", () => {
    const result = search("keep pinned", on)[0].results[0];
    expect(result).toMatchObject({ id: "Keep Pinned Items", targets: ["Keep Pinned Items", "Keep Items on Clear"], hint: "Keep Items on Clear" });
  });

  it("drops cards of other systems and screens without results", () => {
    const ids = (os: string, query: string) => buildSettingsSearch(os, "en", lookup)(query, on).flatMap((group) => group.results.map((r) => r.id));
    expect(ids("macos", "dock")).toContain("Hide the App Dock Icon");
    expect(ids("windows", "dock")).not.toContain("Hide the App Dock Icon");
    expect(ids("linux", "dock")).not.toContain("Hide the App Dock Icon");
    expect(search("zzzz", on)).toEqual([]);
  });

  it("orders screens by their best card", () => {
    const paths = search("passcode", on).map((group) => group.path);
    expect(paths[0]).toBe("security");
  });
});
