import { describe, expect, it, vi } from "vitest";
import { clipBadges } from "./clip_badges";
import { actionTitle, clipNameFromHistory, clipNameProblem, historyIdsToAdd, isNewClip, withNoteOptions } from "./clip_rules";
import { sequenceOrder } from "../../entities/clips/actions";
import { previewLines } from "./ClipDetails";
import { chooseTarget } from "./dnd_ids";
import {
  bodyMaxHeight, boardRows, boardTree, chooseCurrentTab, columns, nextGridLayout, nextLayoutSplit, nextMaxWidth, nextTabLayout,
  nextTabLayoutSplit, patchedTree, readExpandedPanels, sameFields, tabLabel, tabNameProblem, type ClipItem,
} from "../../entities/clips/tree";
import { moveOver, putFirst } from "./moves";
import { board, clip, item, tab } from "../../test/clip_items";

describe("the board tree", () => {
  const items = [
    board("b2", 1), board("b1", 0), board("other", 0, { tabId: "t2" }),
    board("sub", 1, { parentId: "b1" }), clip("c2", "b1", 2), clip("c1", "b1", 0, { tabId: "t2" }),
    board("subOther", 0, { parentId: "b1", tabId: "t2" }),
  ];
  const tree = boardTree(items, "t1");

  it("keeps the tab's boards by order, clips whatever their tab, and drops empty children", () => {
    expect(tree.map((node) => node.itemId)).toEqual(["b1", "b2"]);
    expect(tree[0].children?.map((node) => node.itemId)).toEqual(["c1", "sub", "c2"]);
    expect("children" in tree[1]).toBe(false);
    expect("children" in tree[0].children![1]).toBe(false);
  });

  // Each change goes from the tree of the one before, as while dragging.
  const start = () => [
    board("A", 0), board("B", 1), board("C", 2), board("sub", 3, { parentId: "A" }), board("T2", 0, { tabId: "t2" }),
    clip("a0", "A", 0), clip("a1", "A", 1), clip("a2", "A", 2), clip("b0", "B", 0), clip("b1", "B", 1), clip("c0", "C", 0),
    clip("s0", "sub", 0), clip("x0", "T2", 0, { tabId: "t2" }), item("menu", { isClip: false, parentId: "A" }),
  ];
  const changes: [string, (list: ClipItem[]) => ClipItem[], string[]][] = [
    ["a clip down its board", (list) => moveOver(list, "a0", "a2", "t1").items, ["A"]],
    ["a clip to another board", (list) => moveOver(list, "a1", "b1", "t1").items, ["A", "B"]],
    ["a clip first on an empty board", (list) => putFirst(list, "c0", "B", "t1").items, ["B", "C"]],
    ["a clip into a sub-board", (list) => moveOver(list, "b0", "s0", "t1").items, ["A", "B"]],
    ["a clip onto a board of another tab", (list) => putFirst(list, "a2", "T2", "t2").items, ["A"]],
    ["boards reordered", (list) => moveOver(list, "C", "A", "t1").items, ["A", "B", "C"]],
    ["a starred clip", (list) => list.map((entry) => (entry.itemId === "b1" ? { ...entry, isFavorite: true } : entry)), ["B"]],
    ["a renamed sub-board", (list) => list.map((entry) => (entry.itemId === "sub" ? { ...entry, name: "renamed" } : entry)), ["A"]],
    ["an entry outside the tree", (list) => list.map((entry) => (entry.itemId === "menu" ? { ...entry, name: "other" } : entry)), []],
  ];

  it("rebuilds on a change in place only the boards it touches, as the whole tree would be", () => {
    let list = start();
    let shown = boardTree(list, "t1");
    for (const [name, change, touched] of changes) {
      const next = change(list);
      const patched = patchedTree(list, shown, next, "t1");
      expect({ name, tree: patched }).toEqual({ name, tree: boardTree(next, "t1") });
      // The other boards, and the records that did not change, are the same objects.
      expect({ name, kept: shown.filter((node) => patched!.includes(node)).map((node) => node.itemId) })
        .toEqual({ name, kept: shown.map((node) => node.itemId).filter((id) => !touched.includes(id)) });
      expect({ name, copies: next.filter((record, at) => record !== list[at] && sameFields(record, list[at])).map((record) => record.itemId) })
        .toEqual({ name, copies: [] });
      [list, shown] = [next, patched!];
    }
  });

  it.each<[string, (list: ClipItem[]) => ClipItem[]]>([
    ["a record added", (list) => [...list, clip("new", "A", 9)]],
    ["records in another order", (list) => list.toReversed()],
    ["a board moved under another", (list) => list.map((entry) => (entry.itemId === "sub" ? { ...entry, parentId: "B" } : entry))],
    ["a board moved to another tab", (list) => list.map((entry) => (entry.itemId === "C" ? { ...entry, tabId: "t2" } : entry))],
  ])("leaves a wider change (%s) to a whole new tree", (_name, change) => {
    const list = start();
    expect(patchedTree(list, boardTree(list, "t1"), change(list), "t1")).toBeNull();
  });
});

describe("the current tab", () => {
  const tabs = [tab("t2", 1), tab("t1", 0)];
  it.each([
    ["keeps the shown tab", "t2", "c1:::t1", "t2"],
    ["takes the stored tab of this collection", null, "c1:::t2", "t2"],
    ["ignores a stored tab of another collection", null, "c9:::t2", "t1"],
    ["ignores a stored tab that is gone", null, "c1:::gone", "t1"],
    ["replaces a shown tab that is gone", "gone", null, "t1"],
  ])("%s", (_name, current, stored, expected) => {
    expect(chooseCurrentTab(tabs, current, stored, "c1")).toBe(expected);
  });

  it("labels an unnamed tab by its order number", () => {
    expect(tabLabel(tab("x", 2, { tabName: "" }))).toBe("Tab 3");
  });

  it.each([["ab", null], ["a", "Too short"], ["  a ", "Too short"], ["x".repeat(50), null], ["x".repeat(51), "Too long"]])(
    "checks the tab name %j", (name, problem) => expect(tabNameProblem(name)).toBe(problem));
});

describe("columns and rows", () => {
  it.each([
    [5, 2, [3, 2]], [4, 3, [2, 2]], [7, 3, [3, 3, 1]], [2, 4, [1, 1]], [3, 1, [3]], [0, 2, []],
  ])("splits %i children into %i columns as %j", (count, split, sizes) => {
    expect(columns(Array.from({ length: count }, (_, i) => i), split).map((column) => column.length)).toEqual(sizes);
  });

  it("puts board k into row floor(k / split)", () => {
    expect(boardRows([0, 1, 2, 3, 4], 2)).toEqual([[0, 1], [2, 3], [4]]);
  });
});

describe("the layout cycles", () => {
  it("steps through every value and wraps", () => {
    expect([1, 2, 3, 4].map(nextTabLayoutSplit)).toEqual([2, 3, 4, 1]);
    expect([null, 1, 2, 3, 4, 5].map(nextLayoutSplit)).toEqual([2, 2, 3, 4, 5, 1]);
    expect(["grid-cols-1", "grid-cols-4", "flex-1"].map(nextGridLayout)).toEqual(["grid-cols-2", "grid-cols-1", "grid-cols-1"]);
    expect([null, "auto", "full"].map(nextTabLayout)).toEqual(["full", "full", "auto"]);
    expect([null, "max-w-min", "max-w-[50%]", "max-w-fit"].map(nextMaxWidth)).toEqual(["max-w-min", "max-w-xs", "max-w-prose", "max-w-min"]);
  });

  it.each([
    [{ isSubBoard: true, tabLayout: "full", isEditing: false, hasSubtitle: false }, 400],
    [{ isSubBoard: false, tabLayout: null, isEditing: false, hasSubtitle: false }, 400],
    [{ isSubBoard: false, tabLayout: "full", isEditing: false, hasSubtitle: false }, 540],
    [{ isSubBoard: false, tabLayout: "full", isEditing: true, hasSubtitle: false }, 474],
    [{ isSubBoard: false, tabLayout: "full", isEditing: false, hasSubtitle: true }, 510],
    [{ isSubBoard: false, tabLayout: "full", isEditing: true, hasSubtitle: true }, 444],
  ])("bounds the board body %j at %i px", (input, expected) => {
    expect(bodyMaxHeight({ ...input, panelHeight: 600 })).toBe(expected);
  });
});

describe("expanded panels", () => {
  it("reads a list and replaces anything else by an empty one", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(readExpandedPanels('["a","b"]')).toEqual(["a", "b"]);
    expect(readExpandedPanels(null)).toEqual([]);
    expect(readExpandedPanels("{bad")).toEqual([]);
    expect(readExpandedPanels('{"a":1}')).toEqual([]);
    expect(error).toHaveBeenCalledWith("Failed to load expanded panels");
    error.mockRestore();
  });
});

describe("clip rules", () => {
  const now = 1_000_000;
  it.each([
    [59_000, {}, true], [60_000, {}, false], [1000, { isPinned: true }, false], [1000, { isFavorite: true }, false],
  ])("a clip created %i ms ago (%j) is new: %s", (age, fields, expected) => {
    expect(isNewClip(clip("c", "b", 0, { createdAt: now - age, ...fields }), now)).toBe(expected);
  });

  const meta = { linkTitle: null, linkTrackTitle: null, linkTrackArtist: null } as never;
  it.each([
    ["track", { value: "x", linkMetadata: { ...(meta as object), linkTrackTitle: "Song", linkTrackArtist: "Band", linkTitle: "Page" } }, "Song - Band"],
    ["link title", { value: "x", linkMetadata: { ...(meta as object), linkTitle: "Page" } }, "Page"],
    ["cleaned text", { value: "  one\n\ttwo   three\nfour  ", linkMetadata: null }, "onetwo three four"],
    ["first 50 characters", { value: "a".repeat(60), linkMetadata: null }, "a".repeat(50)],
    ["image size", { value: "", isImage: true, imageWidth: 10, imageHeight: 20, linkMetadata: null }, "Image size (10x20)"],
    ["fallback", { value: "   ", linkMetadata: null }, "New Clip"],
  ])("names a clip from a history entry by %s", (_name, entry, expected) => {
    expect(clipNameFromHistory({ isImage: false, imageWidth: null, imageHeight: null, ...entry } as never)).toBe(expected);
  });

  it("takes the dragged entry once with the selection", () => {
    expect(historyIdsToAdd("d", [])).toEqual(["d"]);
    expect(historyIdsToAdd("d", ["a", "b", "c"])).toHaveLength(4);
    expect(historyIdsToAdd("b", ["a", "b", "c"])).toEqual(["a", "b", "c"]);
  });

  it("orders sequences, reversed when asked", () => {
    expect(sequenceOrder(["A", "B", "C"], true)).toEqual(["C", "B", "A"]);
    expect(sequenceOrder(["A", "B", "C"], false)).toEqual(["A", "B", "C"]);
  });

  it("writes and removes note options keeping the other keys", () => {
    const text = JSON.stringify({ other: 1, noteOptions: { showIcon: false } });
    expect(JSON.parse(withNoteOptions(text, null))).toEqual({ other: 1 });
    expect(JSON.parse(withNoteOptions(text, { iconType: "FileText", showIcon: true }))).toEqual({ other: 1, noteOptions: { iconType: "FileText", showIcon: true } });
    expect(JSON.parse(withNoteOptions("not json", null))).toEqual({});
  });
});

describe("the drop target", () => {
  const hit = (id: string, type: "clip" | "board" | "tab", area: number) => ({ id, type, area });
  it.each([
    ["smallest clip under the pointer", [hit("board", "board", 10), hit("big", "clip", 50), hit("small", "clip", 5)], [], true, "small"],
    ["first under the pointer for boards", [hit("b1", "board", 50), hit("b2", "board", 5)], [], false, "b1"],
    ["first intersecting when none under", [], [hit("i1", "clip", 9), hit("i2", "clip", 1)], true, "i1"],
    ["last found when none at all", [], [], true, "last"],
  ])("takes the %s", (_name, under, intersecting, draggingClip, expected) => {
    expect(chooseTarget(under as never, intersecting as never, draggingClip as boolean, "last")).toBe(expected);
  });
});

describe("the badges of an open card", () => {
  const request = JSON.stringify({
    headers: [{ id: "1", name: "A", value: "a", isEnable: true }, { id: "2", name: "B", value: "b", isEnable: false }],
    filters: [{ id: "3", filterType: "regex", value: "x", isEnable: true }, { id: "4", filterType: "regex", value: "y", isEnable: true }],
    auth: { type: "Bearer Token", isEnable: true, bearerToken: "t" },
  });
  it.each([
    ["a plain text", { value: "hi" }, []],
    ["an empty clip", { value: "" }, ["Empty"]],
    ["an empty form", { value: "", isForm: true }, ["Auto Fill"]],
    ["a command", { isCommand: true, commandRequestOutput: "done" }, ["Command"]],
    ["a failed command", { isCommand: true, commandRequestOutput: "Error: no such file" }, ["Command error"]],
    ["a request with headers, filters and auth", { isWebRequest: true, requestOptions: request }, ["Request", { key: "{{count}} Headers", count: 1 }, { key: "{{count}} Filters", count: 2 }, "Bearer Token"]],
    ["a failed scraper", { isWebScraping: true, commandRequestOutput: "error 404", requestOptions: '{"scrapingRules":[{"id":"1","isEnable":true}]}' }, ["Error", { key: "{{count}} Filters", count: 1 }]],
    ["a request with unreadable options", { isWebRequest: true, requestOptions: '{"headers":"x","auth":null}' }, ["Request"]],
    ["a secret code snippet", { isMasked: true, isCode: true, detectedLanguage: "rust" }, ["Secret", "rust"]],
    ["an e-mail link", { isLink: true, value: "me@example.org" }, ["Email"]],
    ["an audio link", { isLink: true, value: "https://x.org/a.MP3" }, ["mp3"]],
    ["a video link", { isLink: true, isVideo: true, value: "https://x.org/v" }, ["Video"]],
    ["a menu entry with emoji", { hasEmoji: true, isMenu: true }, ["Emoji", "Menu"]],
    ["a base64 image", { isImage: true, isImageData: true, value: "" }, ["Image Base64"]],
  ])("%s", (_name, fields, expected) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(clipBadges(clip("c", "b", 0, fields))).toEqual(expected);
  });
});

describe("clip names and the action button", () => {
  it.each([
    ["", "Too short"], ["   ", "Too short"], ["a", null], ["x".repeat(150), null], ["x".repeat(151), "Too long"],
    [`  ${"x".repeat(150)}  `, null], ["\u{1F600}".repeat(150), null],
  ])("a name of %j is %s", (name, problem) => {
    expect(clipNameProblem(name)).toBe(problem);
  });

  it.each([
    [{}, false, "Copy to Clipboard"], [{}, true, "Copy and Paste"],
    [{ isForm: true }, true, "Run Auto Fill"],
    [{ isCommand: true }, false, "Run and Copy Response"], [{ isWebRequest: true }, true, "Run and Paste Response"],
    [{ isWebScraping: true }, false, "Run and Copy Response"],
  ])("%j with the paste modifier %s: %s", (fields, paste, title) => {
    expect(actionTitle(clip("c", "b", 0, fields), paste)).toBe(title);
  });
});

describe("the open card's preview", () => {
  const lines = (count: number, prefix = "l") => Array.from({ length: count }, (_, at) => `${prefix}${at + 1}`).join("\n");
  it.each([
    ["five lines whole", lines(5), lines(5), 0, 0],
    ["seven lines cut to five", lines(7), lines(5), 2, 0],
    ["one more line while a copy tag is open", `[copy]a\n${lines(6)}`, `[copy]a\n${lines(5)}[/copy]`, 1, 0],
    ["no extra line once the tag closed", `[copy]a[/copy]\n${lines(6)}`, `[copy]a[/copy]\n${lines(4)}`, 2, 0],
    ["an unclosed copy tag within the limit is closed", "[copy]say hi", "[copy]say hi[/copy]", 0, 0],
    ["tags cut off by the line limit are closed", `[b]${lines(7)}[/b]`, `[b]${lines(5)}[/b]`, 2, 0],
    ["a long single line by characters", "x".repeat(450), "x".repeat(400), 0, 50],
    ["characters counted as code points", "😀".repeat(401), "😀".repeat(400), 0, 1],
    ["a long line cut inside a copy tag", `[copy]${"y".repeat(500)}[/copy]`, `[copy]${"y".repeat(394)}[/copy]`, 0, 113],
  ])("%s", (_name, value, text, moreLines, moreChars) => {
    expect(previewLines(value)).toEqual({ text, moreLines, moreChars });
  });
});
