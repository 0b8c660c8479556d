import { beforeAll, describe, expect, it } from "vitest";
import { startTextService, texts } from "../../i18n/service";
import { CLEAR_ALL, CLEAR_GROUPS, clearCommand, confirmation, entryLabel, HOUR_ENTRIES, OLDER_GROUPS, type ClearEntry } from "./clearing";
import { createDeleteDecision, type Decision } from "./delete_decision";
import { socialPost } from "./social_posts";
import { heldBackCount, loadOlder, withoutIds, type HistoryEntry } from "../../entities/history/entries";
import { nextOffset } from "../../entities/history/queries";
import { createTimeLabelCache, formatterLocale, timeLabels } from "../../entities/history/time_labels";

const entry = (historyId: string, updatedAt: number) => ({ historyId, updatedAt, arrLinks: [] }) as unknown as HistoryEntry;

describe("the delete decision", () => {
  type Step = { at: number; setting: string; armed: boolean; fromListKey?: boolean; menuOpen?: boolean; repeat?: boolean; doubleClick?: boolean; expect: Decision };
  it.each<[string, Step[]]>([
    ["ask: first arms, armed deletes even when quick", [
      { at: 0, setting: "ask", armed: false, expect: "ask" }, { at: 100, setting: "ask", armed: true, expect: "delete" }]],
    ["ask ignores key repeat", [{ at: 0, setting: "ask", armed: false, repeat: true, expect: "ask" }]],
    ["askSafely: a confirmation within 600 ms is ignored", [
      { at: 0, setting: "askSafely", armed: false, expect: "ask" }, { at: 300, setting: "askSafely", armed: true, expect: "ignore" }]],
    ["askSafely: a later confirmation deletes", [
      { at: 0, setting: "askSafely", armed: false, expect: "ask" }, { at: 900, setting: "askSafely", armed: true, expect: "delete" }]],
    ["askSafely: a double click never confirms", [
      { at: 0, setting: "askSafely", armed: false, expect: "ask" }, { at: 900, setting: "askSafely", armed: true, doubleClick: true, expect: "ignore" }]],
    ["doNotAsk deletes at once", [{ at: 0, setting: "doNotAsk", armed: false, expect: "delete" }]],
    ["doNotAsk: holding the key deletes one entry only", [
      { at: 0, setting: "doNotAsk", armed: false, fromListKey: true, expect: "delete" },
      { at: 30, setting: "doNotAsk", armed: false, fromListKey: true, repeat: true, expect: "ignore" }]],
    ["doNotAsk: a list key with a menu open is ignored", [{ at: 0, setting: "doNotAsk", armed: false, fromListKey: true, menuOpen: true, expect: "ignore" }]],
  ])("%s", (_name, steps) => {
    let now = 0;
    let repeat = false;
    let doubleClick = false;
    const decide = createDeleteDecision({ now: () => now, isKeyRepeating: () => repeat, wasDoubleClick: () => doubleClick });
    for (const step of steps) {
      now = step.at;
      repeat = Boolean(step.repeat);
      doubleClick = Boolean(step.doubleClick);
      expect(decide({ setting: step.setting, armed: step.armed, isHistory: true, fromListKey: Boolean(step.fromListKey), isDialogOrMenuOpen: Boolean(step.menuOpen) })).toBe(step.expect);
    }
  });
});

describe("the frozen list", () => {
  it("counts held-back entries newer than the top shown one", () => {
    const top = entry("a", 100);
    expect(heldBackCount([entry("c", 300), entry("b", 200), entry("a", 150), entry("z", 50)], top)).toBe(2);
    expect(heldBackCount([entry("a", 500)], top)).toBe(0);
  });

  it("lowers the count by deleted held-back entries", () => {
    const lists = { clipboardHistory: [entry("a", 1)], newClipboardHistory: [entry("c", 3), entry("b", 2), entry("a", 1)], newClipboardHistoryCount: 2, foundClipboardHistory: [] };
    expect(withoutIds(lists, ["b", "a"])).toMatchObject({ clipboardHistory: [], newClipboardHistoryCount: 1 });
    expect(withoutIds(lists, ["a"]).newClipboardHistoryCount).toBe(2);
  });

  it("appends older entries without duplicates after captures moved the offsets", async () => {
    const shown = Array.from({ length: 60 }, (_, i) => entry(`e${100 - i}`, 100 - i));
    // Three captures since: the stored list is shifted by three.
    const stored = [entry("n3", 203), entry("n2", 202), entry("n1", 201), ...Array.from({ length: 100 }, (_, i) => entry(`e${100 - i}`, 100 - i))];
    const offsets: number[] = [];
    const older = await loadOlder(() => shown, async (limit, offset) => { offsets.push(offset); return stored.slice(offset, offset + limit); });
    expect(offsets[0]).toBe(10);
    expect(older?.map((row) => row.historyId)).toEqual(Array.from({ length: 40 }, (_, i) => `e${40 - i}`));
  });

  it("steps back 100 on the first round when the page starts inside the unseen part", async () => {
    const shown = Array.from({ length: 150 }, (_, i) => entry(`e${1000 - i}`, 1000 - i));
    const stored = Array.from({ length: 400 }, (_, i) => entry(`e${1000 - i}`, 1000 - i));
    const offsets: number[] = [];
    await loadOlder(() => shown, async (limit, offset) => { offsets.push(offset); return offset === 100 ? [] : stored.slice(offset, offset + limit); });
    expect(offsets.slice(0, 2)).toEqual([100, 0]);
  });

  it("gives up when the shown list was replaced meanwhile", async () => {
    let shown = [entry("a", 1)];
    const result = await loadOlder(() => shown, async () => { shown = []; return [entry("b", 0)]; });
    expect(result).toBeNull();
  });

  it.each([
    [[[]], undefined], [[["a", "b"]], 2], [[["a", "b"], ["c"]], 3], [[["a"], []], undefined],
  ])("after pages %j the next offset is %s", (pages, offset) => {
    expect(nextOffset(pages[pages.length - 1], pages)).toBe(offset);
  });
});

describe("time labels", () => {
  it.each([["zhCN", "zh-CN"], ["zhTW", "zh-Hant"], ["esES", "es-ES"], ["ptBR", "pt"], ["de", "de"], ["", "en"]])("%s formats as %s", (code, locale) => {
    expect(formatterLocale(code)).toBe(locale);
  });

  it.each([
    [0, "now", "1m"], [59_000, "59 seconds ago", "1m"], [299_999, "4 minutes ago", "4m"], [2 * 3_600_000, "2 hours ago", "2h"], [86_400_000, "yesterday", "1d"],
  ])("%i ms ago reads %s (%s), rounded down", (age, long, short) => {
    expect(timeLabels(1_000_000_000 - age, 1_000_000_000, "en")).toEqual({ long, short });
  });

  it("computes a cell again after 60 s and always for the first entry", () => {
    const computed: number[] = [];
    const cache = createTimeLabelCache((updatedAt) => { computed.push(updatedAt); return { long: `L${updatedAt}`, short: "s" }; });
    const list = [entry("a", 10), entry("b", 20), entry("c", 20)];
    cache.label(list, 1000, "en");
    expect(computed).toEqual([10, 20]);
    cache.label(list, 50_000, "en");
    expect(computed).toEqual([10, 20, 10]);
    const labelled = cache.label(list, 70_000, "en");
    expect(computed).toEqual([10, 20, 10, 10, 20]);
    expect(labelled.map((row) => row.showTimeAgo)).toEqual([true, true, false]);
  });

  it("hands out the same labelled entry while its labels hold", () => {
    const cache = createTimeLabelCache((updatedAt) => ({ long: updatedAt > 15 ? "new" : "old", short: "s" }));
    const [a, b, c] = [entry("a", 20), entry("b", 10), entry("c", 10)];
    const first = cache.label([a, b, c], 1000, "en");
    cache.label(first, 1000, "en").forEach((row, at) => expect(row).toBe(first[at]));
    const shifted = cache.label([entry("n", 30), a, b, c], 1000, "en");
    // a lost its heading (same label as the new entry above it); b and c did not change.
    expect(shifted.map((row) => row.showTimeAgo)).toEqual([true, false, true, false]);
    expect(shifted[1]).not.toBe(first[0]);
    expect(shifted[2]).toBe(first[1]);
    expect(shifted[3]).toBe(first[2]);
  });
});

describe("clearing", () => {
  const recent = (type: ClearEntry["durationType"], amount: string): ClearEntry => ({ durationType: type, amount, kind: "recent" });
  const keep = { keepPinned: true, keepStarred: false };
  beforeAll(() => startTextService("en"));

  it.each([
    [recent("days", "1"), { name: "clear_recent_clipboard_history", args: { durationType: "days", duration: "1", ...keep } }],
    [{ durationType: "year", amount: "1", kind: "older" } as ClearEntry, { name: "clear_clipboard_history_older_than", args: { durationType: "year", olderThen: "1", ...keep } }],
    [CLEAR_ALL, { name: "clear_clipboard_history_older_than", args: { durationType: "days", olderThen: "0", ...keep } }],
  ])("%o sends %o", (clear, command) => expect(clearCommand(clear, keep)).toEqual(command));

  it.each([
    [recent("days", "1"), "last Day", "Do you want to remove all recent clipboard history older than 1 Day", "Clear Clipboard History"],
    [recent("weeks", "3"), "last 3 Weeks", "Do you want to remove all recent clipboard history older than 3 Weeks", "Clear Clipboard History"],
    [{ durationType: "months", amount: "1", kind: "older" } as ClearEntry, "older then 1 Month", "Do you want to remove clipboard history items older than 1 Month", "Clear Clipboard History"],
    [CLEAR_ALL, "last 0 Days", "Do you really want to remove ALL clipboard history items?", "Clear All Clipboard History"],
  ])("%o reads %s", (clear, label, message, title) => {
    expect(entryLabel(clear)).toBe(label);
    expect(confirmation(clear)).toEqual({ message, title, ok: title });
  });

  it("lists the Part's entries with year as the years unit", () => {
    expect(CLEAR_GROUPS.map((group) => group.entries.map((e) => `${e.durationType}${e.amount}`).join(","))).toEqual([
      "days1,days3,days5,days7", "weeks1,weeks2,weeks3,weeks4", "months1,months2,months3,months6", "year1,year2,year3"]);
    expect(OLDER_GROUPS.every((group) => group.entries.every((e) => e.kind === "older"))).toBe(true);
    expect(HOUR_ENTRIES.map(entryLabel)).toEqual(["last Hour", "last 2 Hours"]);
  });

  it("counts the periods with the language's plural forms", async () => {
    await texts.changeLanguage("ru");
    try {
      expect(["1", "3", "5"].map((amount) => entryLabel(recent("days", amount)))).toEqual(["последний день", "последние 3 дня", "последние 5 дней"]);
      expect(confirmation(recent("year", "2")).message).toContain("2 года");
    } finally {
      await texts.changeLanguage("en");
    }
  });
});

describe("social post links", () => {
  it.each([
    ["https://x.com/someone/status/1234567890", { network: "X", author: "someone", postId: "1234567890" }],
    ["twitter.com/someone/status/42?s=20", { network: "X", author: "someone", postId: "42" }],
    ["https://mobile.twitter.com/i/web/status/77", { network: "X", author: null, postId: "77" }],
    ["https://www.instagram.com/p/C0dE_-x/", { network: "Instagram", author: null, postId: "C0dE_-x" }],
    ["https://instagram.com/reel/Abc123", { network: "Instagram", author: null, postId: "Abc123" }],
    ["https://www.instagram.com/someone/p/Abc123/", { network: "Instagram", author: "someone", postId: "Abc123" }],
  ])("%s is a post", (link, post) => {
    expect(socialPost(link)).toEqual(post);
  });

  it.each([
    "https://x.com/someone", "https://x.com/someone/status/abc", "https://x.com.evil.org/a/status/1",
    "https://notx.com/a/status/1", "https://www.instagram.com/someone/", "ftp://x.com/a/status/1",
    "mailto:a@x.com", "", "not a link at all",
  ])("%s is not a post", (link) => {
    expect(socialPost(link)).toBeNull();
  });
});
