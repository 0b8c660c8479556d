import { describe, expect, it } from "vitest";
import { board, clip, tab } from "../../test/clip_items";
import type { MenuEntry } from "../menu";
import { searchKey, type Selection } from "./keys";
import { buildSearchIndex, countLabel, firstNonEmpty, search, type Group } from "./matching";

function entry(itemId: string, parentId: string | null, orderNumber: number, extra: Partial<MenuEntry> = {}): MenuEntry {
  return {
    itemId, name: itemId, parentId, orderNumber, isActive: true, isDisabled: false, isClip: false, isFolder: false,
    isSeparator: false, ...extra,
  };
}

// Two tabs (the second first in order), a sub-board, clips with values and
// descriptions, and a menu with a folder two levels deep.
const TABS = [tab("t1", 1, { tabName: "Work" }), tab("t2", 0, { tabName: "" })];
const ITEMS = [
  board("b1", 0, { name: "Greetings", tabId: "t1" }),
  clip("c1", "b1", 1, { name: "Hello World", value: "hi there" }),
  clip("c2", "b1", 0, { name: "Farewell", value: "see you, world", description: null }),
  board("sub", 2, { name: "Sub board", tabId: "t1", parentId: "b1" }),
  clip("c3", "sub", 0, { name: "Deep", value: "", description: "a worldly note" }),
  board("b2", 0, { name: "World Board", tabId: "t2" }),
  clip("c4", "b2", 0, { name: "Other", value: "x" }),
];
const MENU = [
  entry("m1", null, 1, { name: "Signatures", isFolder: true }),
  entry("m2", "m1", 0, { name: "Letters", isFolder: true }),
  entry("m3", "m2", 0, { name: "Formal", value: "Kind regards" }),
  entry("m4", null, 0, { name: "Address", value: "1 Main St" }),
  entry("m5", null, 2, { name: "Regards draft", isActive: false }),
  entry("m6", null, 3, { name: "------", isSeparator: true }),
];
const INDEX = buildSearchIndex(ITEMS, TABS, MENU);

const names = (term: string, nameOnly: boolean) => {
  const found = search(INDEX, term, nameOnly);
  return {
    clips: found.clips.map((group) => `${group.tabName}/${group.board.name}: ${group.clips.map((item) => item.name).join(", ")}`),
    boards: found.boards.map((group) => `${group.board.name} (${group.clips.map((item) => item.name).join(", ")})`),
    menus: found.menus.map((row) => `${" ".repeat(row.depth)}${row.entry.name}${row.isMatch ? "" : " (kept)"}`),
    counts: found.counts,
  };
};

describe("matching", () => {
  it.each([
    ["names only", "world", true, {
      clips: ["Work/Greetings: Hello World"], boards: ["World Board (Other)"], menus: [], counts: { clips: 1, boards: 1, menus: 0 },
    }],
    ["values and descriptions too, boards in tab order, clips in their order", "WORLD", false, {
      clips: ["Work/Greetings: Farewell, Hello World", "Work/Sub board: Deep"], boards: ["World Board (Other)"], menus: [],
      counts: { clips: 3, boards: 1, menus: 0 },
    }],
    ["a menu match keeps its ancestors, indented", "formal", true, {
      clips: [], boards: [], menus: ["Signatures (kept)", " Letters (kept)", "  Formal"], counts: { clips: 0, boards: 0, menus: 1 },
    }],
    ["menu values count unless names only; inactive entries never", "regards", false, {
      clips: [], boards: [], menus: ["Signatures (kept)", " Letters (kept)", "  Formal"], counts: { clips: 0, boards: 0, menus: 1 },
    }],
    ["a value match is not a name match", "regards", true, { clips: [], boards: [], menus: [], counts: { clips: 0, boards: 0, menus: 0 } }],
    ["separators are not found", "---", false, { clips: [], boards: [], menus: [], counts: { clips: 0, boards: 0, menus: 0 } }],
    ["the term is trimmed", "  address ", true, { clips: [], boards: [], menus: ["Address"], counts: { clips: 0, boards: 0, menus: 1 } }],
    ["an unnamed tab is numbered", "world board", true, {
      clips: [], boards: ["World Board (Other)"], menus: [], counts: { clips: 0, boards: 1, menus: 0 },
    }],
  ])("%s", (_, term, nameOnly, expected) => {
    expect(names(term, nameOnly)).toEqual(expected);
  });

  it("finds nothing for a term of one character, blanks aside", () => {
    for (const term of ["", "w", " w ", "  "]) expect(search(INDEX, term, false).counts).toEqual({ clips: 0, boards: 0, menus: 0 });
  });

  it("names the board's tab and follows a parent loop only once", () => {
    const looped = buildSearchIndex(ITEMS, TABS, [entry("x", "y", 0, { name: "loop x" }), entry("y", "x", 0, { name: "loop y" }), entry("z", null, 0, { name: "loop z" })]);
    expect(search(looped, "loop", true).menus.map((row) => row.entry.itemId)).toEqual(["z"]);
    expect(search(INDEX, "world board", true).boards[0]).toMatchObject({ tabId: "t2", tabName: "Tab 1" });
  });

  it("labels counts above 99 as 99+ and shows the first group with results", () => {
    expect([0, 99, 100, 2500].map(countLabel)).toEqual(["0", "99", "99+", "99+"]);
    const cases: [Record<Group, number>, Group][] = [
      [{ clips: 0, boards: 0, menus: 0 }, "clips"], [{ clips: 2, boards: 1, menus: 1 }, "clips"],
      [{ clips: 0, boards: 3, menus: 1 }, "boards"], [{ clips: 0, boards: 0, menus: 1 }, "menus"],
    ];
    for (const [counts, group] of cases) expect(firstNonEmpty(counts)).toBe(group);
  });
});

describe("the panel's keys", () => {
  const lengths = { clips: 3, boards: 0, menus: 2 };
  const at = (group: Group, selected: number | null): Selection => ({ group, selected });
  it.each([
    ["ArrowDown from none selects the first", { key: "ArrowDown" }, at("clips", null), at("clips", 0), "none"],
    ["ArrowUp from none selects the last", { key: "ArrowUp" }, at("clips", null), at("clips", 2), "none"],
    ["ArrowDown wraps at the end", { key: "ArrowDown" }, at("clips", 2), at("clips", 0), "none"],
    ["ArrowUp wraps at the start", { key: "ArrowUp" }, at("menus", 0), at("menus", 1), "none"],
    ["arrows in an empty group select nothing", { key: "ArrowDown" }, at("boards", null), at("boards", null), "none"],
    ["Tab skips empty groups and clears the selection", { key: "Tab" }, at("clips", 1), at("menus", null), "none"],
    ["Tab wraps", { key: "Tab" }, at("menus", 1), at("clips", null), "none"],
    ["Shift+Tab goes back, wrapping", { key: "Tab", shift: true }, at("clips", 0), at("menus", null), "none"],
    ["Enter runs the selection", { key: "Enter" }, at("menus", 1), at("menus", 1), "run"],
    ["Enter without a selection does nothing", { key: "Enter" }, at("clips", null), at("clips", null), "none"],
    ["Escape closes", { key: "Escape" }, at("clips", 1), at("clips", 1), "close"],
    ["Alt+ArrowDown is swallowed", { key: "ArrowDown", alt: true }, at("clips", 1), at("clips", 1), "none"],
    ["PageDown is swallowed", { key: "PageDown" }, at("clips", 1), at("clips", 1), "none"],
    ["Home is swallowed", { key: "Home" }, at("clips", 1), at("clips", 1), "none"],
  ])("%s", (_, input, from, next, effect) => {
    expect(searchKey(input, from, lengths)).toEqual({ handled: true, next, effect });
  });

  it("keeps the group on Tab when only it has results, and leaves other keys to the page", () => {
    const one = { clips: 0, boards: 4, menus: 0 };
    expect(searchKey({ key: "Tab" }, at("boards", 2), one).next).toEqual(at("boards", 2));
    expect(searchKey({ key: "Tab", shift: true }, at("boards", 2), one).next).toEqual(at("boards", 2));
    for (const key of ["a", "/", "ArrowLeft", "End", "Backspace"]) expect(searchKey({ key }, at("boards", 2), one).handled).toBe(false);
  });
});
