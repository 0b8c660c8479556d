import { beforeAll, describe, expect, it } from "vitest";
import { startTextService } from "../../i18n/service";
import { addPlace, buildTree, countMatches, flattenTree, historyLabel, labelProblem, numberedLabel, positionNodes, type MenuEntry } from "./tree";

function entry(itemId: string, parentId: string | null, orderNumber: number, extra: Partial<MenuEntry> = {}): MenuEntry {
  return {
    itemId, name: itemId, parentId, orderNumber, isActive: true, isDisabled: false, isClip: false, isFolder: false,
    isSeparator: false, ...extra,
  };
}

beforeAll(() => startTextService("en"));

const ENTRIES = [
  entry("a", null, 0), entry("b", null, 1), entry("c", null, 2), entry("d", null, 3),
  entry("f", null, 4, { isFolder: true }), entry("f1", "f", 0), entry("f2", "f", 1), entry("off", null, 5, { isActive: false }),
];

const order = (moves: ReturnType<typeof positionNodes>) => moves.map((move) => move.itemId);

describe("the menu tree", () => {
  it("sorts children, hides inactive entries unless shown, keeps children only for submenus and parents", () => {
    const tree = buildTree(ENTRIES.toReversed());
    expect(tree.map((node) => node.id)).toEqual(["a", "b", "c", "d", "f"]);
    expect(tree[0]).not.toHaveProperty("children");
    expect(tree[4].children?.map((node) => node.id)).toEqual(["f1", "f2"]);
    expect(buildTree(ENTRIES, null, true)).toHaveLength(6);
    expect(buildTree([entry("e", null, 0, { isFolder: true })])[0].children).toEqual([]);
  });

  it("flattens open submenus and searches labels of entries and their descendants", () => {
    const tree = buildTree(ENTRIES);
    expect(flattenTree(tree, new Set()).map((row) => row.node.id)).toEqual(["a", "b", "c", "d", "f"]);
    expect(flattenTree(tree, new Set(["f"])).map((row) => [row.node.id, row.depth]).slice(-2)).toEqual([["f1", 1], ["f2", 1]]);
    expect(flattenTree(tree, new Set(), "F2").map((row) => row.node.id)).toEqual(["f", "f2"]);
    expect(countMatches(tree, "f")).toBe(3);
  });
});

describe("the position rule", () => {
  it.each([
    ["one node down", ["a"], null, 3, ["b", "c", "a", "d", "f", "off"]],
    ["two nodes down", ["a", "b"], null, 4, ["c", "d", "a", "b", "f", "off"]],
    ["a node up", ["d"], null, 0, ["d", "a", "b", "c", "f", "off"]],
    ["into a submenu at 0", ["c"], "f", 0, ["c", "f1", "f2"]],
    ["past the end", ["a"], null, 99, ["b", "c", "d", "f", "off", "a"]],
  ] as const)("%s", (_, moved, parent, index, expected) => {
    const moves = positionNodes(ENTRIES, [...moved], parent, index, "col");
    expect(order(moves)).toEqual(expected);
    expect(moves.map((move) => move.orderNumber)).toEqual(expected.map((__, at) => at));
    expect(moves.every((move) => move.parentId === parent && move.tabId === null && move.collectionId === "col")).toBe(true);
  });
});

describe("labels", () => {
  it.each([
    ["New Menu", [], "New Menu"],
    ["New Menu", ["New Menu"], "New Menu (1)"],
    ["New Menu", ["New Menu", "New Menu (1)", "Other"], "New Menu (2)"],
    ["New Submenu", ["New Menu"], "New Submenu"],
  ])("%s among %o is %s", (base, names, label) => expect(numberedLabel(base, names)).toBe(label));

  it.each([
    [{ value: "  a\n\tb   c \n d " }, "ab c d"],
    [{ value: "x".repeat(80) }, "x".repeat(50)],
    [{ value: "text", linkTitle: "Title" }, "Title"],
    [{ isImage: true, imageWidth: 640, imageHeight: 480 }, "Image size 640x480"],
  ])("history %o is labelled %s", (source, label) => expect(historyLabel(source)).toBe(label));

  it.each([
    ["", "Menu label cannot be empty."], ["x".repeat(60), null], ["x".repeat(61), "Menu label is too long. Max length is {{max}}."],
  ])("label %s", (label, problem) => expect(labelProblem(label)).toBe(problem));
});

describe("the add buttons' places", () => {
  const open = new Set(["f"]);
  it.each([
    ["the button above the first entry", null, null, 0],
    ["below an entry", "b", null, 2],
    ["below the last entry", "off", null, 6],
    ["below an open submenu", "f", "f", 0],
    ["below an entry of a submenu", "f1", "f", 1],
    ["below a closed submenu", "f", null, 5, new Set<string>()],
    ["below an entry that is gone", "zz", null, 0],
  ] as const)("%s", (_, anchor, parent, index, opened: ReadonlySet<string> = open) => {
    expect(addPlace(ENTRIES, anchor, opened)).toEqual({ parentId: parent, index });
  });
});
