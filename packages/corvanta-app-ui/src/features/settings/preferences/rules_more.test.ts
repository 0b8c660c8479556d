import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { beforeAll, describe, expect, it } from "vitest";
import { startTextService } from "../../../i18n/service";
import { applyDataFolder, chooseDataFolder, revertDataFolder, type LocationDeps } from "./data_location";
import { formatMoment, previewWord, type Moment } from "../../../entities/clips/date_words";
import { makeSerialChain, modifierText, recorderStep, type KeyInput } from "./hotkey_rules";
import { trayWrites } from "./rules";

beforeAll(() => startTextService("en"));

interface FormatCase { moment: number[]; pattern: string; expected: string }
const moment = ([year, month, day, hour, minute, second]: number[]): Moment => ({ year, month, day, hour, minute, second });

describe("date and time words", () => {
  // The back end's tests read the same file.
  const cases = JSON.parse(readFileSync(resolve(process.cwd(), "../../tests/data/date_words/format_cases.json"), "utf8")) as FormatCase[];
  it.each(cases.map((row) => [row.pattern, row.moment, row.expected] as const))("formats %s", (pattern, at, expected) => {
    expect(formatMoment(moment([...at]), pattern)).toBe(expected);
  });

  const at = moment([2026, 3, 7, 0, 5, 9]);
  const on = { enabled: true, dateFormat: "DD.MM.YYYY", timeFormat: "h:mm A" };
  it.each([
    ["date", on, "07.03.2026"],
    ["time", on, "12:05 AM"],
    ["DateTime", on, "07.03.2026 12:05 AM"],
    ["date:[Day] D", on, "Day 7"],
    ["date:  ", on, "07.03.2026"],
    ["time", { ...on, timeFormat: "  " }, "00:05"],
    ["dates", on, null],
    ["date", { ...on, enabled: false }, null],
  ] as const)("previews %s", (word, formats, expected) => {
    expect(previewWord(word, formats, at)).toBe(expected);
  });
});

const key = (over: Partial<KeyInput>): KeyInput => ({
  type: "keydown", key: "v", code: "KeyV", keyCode: 86, repeat: false, ctrlKey: false, shiftKey: false, altKey: false, metaKey: false, ...over,
});

describe("the hotkey recorder", () => {
  it.each([
    ["Ctrl alone shows its mark and sends nothing", key({ key: "Control", code: "ControlLeft", ctrlKey: true }), { kind: "modifiers", shown: "Ctrl+" }],
    ["then V sets Ctrl+V", key({ ctrlKey: true }), { kind: "set", shown: "Ctrl+", keys: { ctrl: true, shift: false, alt: false, meta: false, code: "KeyV", keyCode: 86 } }],
    ["Escape ends the recording", key({ key: "Escape", code: "Escape", keyCode: 27 }), { kind: "cancel" }],
    ["Shift+Escape is a hotkey", key({ key: "Escape", code: "Escape", keyCode: 27, shiftKey: true }),
      { kind: "set", shown: "Shift+", keys: { ctrl: false, shift: true, alt: false, meta: false, code: "Escape", keyCode: 27 } }],
    ["Backspace clears", key({ key: "Backspace", code: "Backspace", keyCode: 8 }), { kind: "clear", shown: "" }],
    ["Delete clears", key({ key: "Delete", code: "Delete", keyCode: 46 }), { kind: "clear", shown: "" }],
    ["a repeated press is ignored", key({ repeat: true, ctrlKey: true }), { kind: "ignore" }],
    ["a release updates the marks", key({ type: "keyup", key: "Shift", altKey: true, metaKey: true }), { kind: "modifiers", shown: "Alt+Win+" }],
  ])("%s", (_name, event, step) => {
    expect(recorderStep(event, false, "linux")).toEqual(step);
  });

  it("ignores presses while a save runs, and shows marks by system", () => {
    expect(recorderStep(key({ ctrlKey: true }), true, "linux")).toEqual({ kind: "ignore" });
    const all = { ctrl: true, shift: true, alt: true, meta: true };
    expect([modifierText(all, "linux"), modifierText(all, "macos")]).toEqual(["Ctrl+Shift+Alt+Win+", "⌃⌥⇧⌘"]);
    const altGraph = recorderStep(key({ key: "AltGraph", altGraph: true }), false, "windows");
    expect(altGraph).toEqual({ kind: "modifiers", shown: "Ctrl+Alt+" });
  });

  it("runs commands strictly one after another, past failures", async () => {
    const serial = makeSerialChain();
    const order: string[] = [];
    let release = () => {};
    const first = serial(() => new Promise<void>((done) => { release = done; }).then(() => { order.push("start"); throw "failed"; }));
    const second = serial(async () => { order.push("stop"); });
    await Promise.resolve();
    expect(order).toEqual([]);
    release();
    await expect(first).rejects.toBe("failed");
    await second;
    expect(order).toEqual(["start", "stop"]);
  });
});

describe("tray rows", () => {
  const off = { isDoubleClickTrayToOpenEnabledOnWindows: false, isLeftClickTrayToOpenEnabledOnWindows: false, isLeftClickTrayDisabledOnWindows: false };
  it.each([
    ["left-click on turns double-click off first", "isLeftClickTrayToOpenEnabledOnWindows", true, { ...off, isDoubleClickTrayToOpenEnabledOnWindows: true },
      [["isDoubleClickTrayToOpenEnabledOnWindows", false], ["isLeftClickTrayToOpenEnabledOnWindows", true]]],
    ["double-click on turns left-click off first", "isDoubleClickTrayToOpenEnabledOnWindows", true, { ...off, isLeftClickTrayToOpenEnabledOnWindows: true },
      [["isLeftClickTrayToOpenEnabledOnWindows", false], ["isDoubleClickTrayToOpenEnabledOnWindows", true]]],
    ["the menu switch leaves the others", "isLeftClickTrayDisabledOnWindows", true, { ...off, isLeftClickTrayToOpenEnabledOnWindows: true },
      [["isLeftClickTrayDisabledOnWindows", true]]],
    ["turning off writes only itself", "isLeftClickTrayToOpenEnabledOnWindows", false, { ...off, isDoubleClickTrayToOpenEnabledOnWindows: true },
      [["isLeftClickTrayToOpenEnabledOnWindows", false]]],
  ] as const)("%s", (_name, row, on, current, writes) => {
    expect(trayWrites(row, on, current)).toEqual(writes);
  });
});

function locationDeps(statuses: Record<string, string>, over: Partial<LocationDeps> = {}) {
  const log: string[] = [];
  const deps: LocationDeps = {
    chooseFolder: async () => "/data/x",
    check: async (path) => statuses[path] ?? "Empty",
    join: async (folder, name) => `${folder}/${name}`,
    message: async (text) => { log.push(`message ${text}`); },
    ask: async (text) => { log.push(`ask ${text}`); return true; },
    createDirectory: async (path) => { log.push(`create ${path}`); },
    validate: async () => null,
    apply: async (path, operation) => { log.push(`apply ${path} ${operation}`); },
    revert: async () => { log.push("revert"); },
    restart: async () => { log.push("restart"); },
    ...over,
  };
  return { deps, log };
}

describe("the data location card", () => {
  it.each([
    ["an empty folder is used as it is", {}, {}, { kind: "chosen", path: "/data/x" }, []],
    ["a data subfolder is used", { "/data/x": "HasCorvantaDataSubfolder" }, {}, { kind: "chosen", path: "/data/x/corvanta-data" }, ["message"]],
    ["a full folder gets a subfolder after OK", { "/data/x": "NotEmpty" }, {}, { kind: "chosen", path: "/data/x/corvanta-data" }, ["ask", "create"]],
    ["Cancel on a full folder changes nothing", { "/data/x": "NotEmpty" }, { ask: async () => false }, { kind: "stopped" }, []],
    ["a failed subfolder stops with its text", { "/data/x": "NotEmpty" }, { createDirectory: async () => { throw "denied"; } },
      { kind: "error", text: "Failed to create directory. Please check permissions and try again." }, ["ask"]],
    ["existing data is used where it lies", { "/data/x": "IsCorvantaDataAndNotEmpty", "/data/x/corvanta-data": "IsCorvantaDataAndNotEmpty" }, {},
      { kind: "chosen", path: "/data/x/corvanta-data" }, ["message"]],
    ["no folder chosen stops", {}, { chooseFolder: async () => null }, { kind: "stopped" }, []],
    ["a failing check is one error text", {}, { check: async () => { throw "gone"; } }, { kind: "error", text: "An error occurred during directory processing." }, []],
  ] as const)("%s", async (_name, statuses, over, outcome, steps) => {
    const { deps, log } = locationDeps({ ...statuses }, over as Partial<LocationDeps>);
    expect(await chooseDataFolder(deps)).toEqual(outcome);
    expect(log.map((line) => line.split(" ")[0])).toEqual([...steps]);
  });

  it.each([
    ["nothing chosen in set-up", null, null, "Please select a directory first."],
    ["the current folder again", "/a", "/a", "Please select a new directory different from the current one."],
    ["nothing chosen while active", null, "/a", "Please select a new directory different from the current one."],
  ])("refuses to apply: %s", async (_name, selected, current, text) => {
    const { deps, log } = locationDeps({});
    expect(await applyDataFolder(deps, selected, current, "none")).toEqual({ kind: "error", text });
    expect(log).toEqual([]);
  });

  it("applies after the question and restarts; a failure reverts and does not restart", async () => {
    const good = locationDeps({});
    expect(await applyDataFolder(good.deps, "/b", null, "copy")).toEqual({ kind: "restarting" });
    expect(good.log).toEqual(['ask Are you sure you want to copy the database to "/b"? The application will restart.', "apply /b copy", "restart"]);

    const bad = locationDeps({}, { apply: async () => { throw "Failed to open the database: locked"; } });
    expect(await applyDataFolder(bad.deps, "/b", null, "none")).toEqual({ kind: "error", text: "Failed to open the database: locked" });
    expect(bad.log).toEqual(['ask Are you sure you want to set "/b" as the new data folder? The application will restart.', "revert"]);

    const invalid = locationDeps({}, { validate: async () => "" });
    expect(await applyDataFolder(invalid.deps, "/b", null, "none")).toEqual({ kind: "error", text: "Invalid directory selected." });
  });

  it("reverts only after OK, and restarts only on success", async () => {
    const declined = locationDeps({}, { ask: async () => false });
    expect(await revertDataFolder(declined.deps)).toEqual({ kind: "stopped" });
    const failing = locationDeps({}, { revert: async () => { throw ""; } });
    expect(await revertDataFolder(failing.deps)).toEqual({ kind: "error", text: "Failed to revert to default database location." });
    expect(failing.log).not.toContain("restart");
    const fine = locationDeps({});
    expect(await revertDataFolder(fine.deps)).toEqual({ kind: "restarting" });
    expect(fine.log.at(-1)).toBe("restart");
  });
});
