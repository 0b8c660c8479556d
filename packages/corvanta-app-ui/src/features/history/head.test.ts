import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { queryClient } from "../../state/query_client";
import { trimHistoryPages } from "./capture";
import { HEAD_LIMIT, mergeHead, refreshHistoryHead } from "./head";
import { HISTORY_KEY, shareEntries } from "../../entities/history/queries";

type Row = { historyId: string; updatedAt: number };

// Entries named by id, newest first; "c@9" is entry c updated at 9.
const rows = (text: string): Row[] => text.split(" ").filter(Boolean).map((word) => {
  const [historyId, at] = word.split("@");
  return { historyId, updatedAt: Number(at ?? 0) };
});
const ids = (list: Row[] | null) => list && list.map((row) => `${row.historyId}@${row.updatedAt}`).join(" ");

describe("merging a fresh head into the held list", () => {
  it.each([
    ["nothing new", "a b c", "a b c d e", "a@0 b@0 c@0 d@0 e@0"],
    ["one new entry in front", "n@5 a b", "a b c d e", "n@5 a@0 b@0 c@0 d@0"],
    ["two new entries", "m@6 n@5 a", "a b c d e", "m@6 n@5 a@0 b@0 c@0"],
    ["a repeated copy moves an entry up", "c@7 a b", "a b c d e", "c@7 a@0 b@0 d@0 e@0"],
    ["a new entry and a moved one", "n@8 d@7 a", "a b c d e", "n@8 d@7 a@0 b@0 c@0"],
    ["more new entries than the head holds", "x@3 y@2 z@1", "a b c d e", null],
    ["an entry in the overlap changed", "n@5 a b@4", "a b c d e", null],
    ["an entry of the overlap is gone", "n@5 a c", "a b c d e", null],
    ["a short head is the whole history", "n@5 a", "a b c", "n@5 a@0"],
    ["an empty history", "", "a b", ""],
  ])("%s", (_name, head, held, expected) => {
    expect(ids(mergeHead(rows(head), rows(held), 3, 5))).toEqual(expected);
  });
});

const entry = (historyId: string, updatedAt: number, isPinned = false) => ({ historyId, updatedAt, isPinned, value: historyId });

describe("refreshing the head after a capture", () => {
  let backend: FakeBackend;
  beforeEach(() => {
    backend = installFakeBackend("main");
    queryClient.clear();
  });
  afterEach(() => queryClient.clear());

  const held = () => queryClient.getQueryData<{ pages: { historyId: string }[][] }>(HISTORY_KEY);

  it("asks only for the head and puts the new entry in front of the one held page", async () => {
    const page = Array.from({ length: 50 }, (_, at) => entry(`h${at}`, 100 - at));
    queryClient.setQueryData(HISTORY_KEY, { pages: [page], pageParams: [0] });
    backend.on("get_clipboard_history", () => [entry("new", 200), ...page.slice(0, HEAD_LIMIT - 1)]);
    await refreshHistoryHead();
    expect(backend.argsOf("get_clipboard_history")).toEqual([{ limit: HEAD_LIMIT, offset: 0 }]);
    const list = held()?.pages[0] ?? [];
    expect(list.map((row) => row.historyId)).toEqual(["new", ...page.slice(0, 49).map((row) => row.historyId)]);
    expect(backend.commands()).not.toContain("get_clipboard_history_pinned");
  });

  it("fetches the pinned list when the capture moved a pinned entry up", async () => {
    const page = Array.from({ length: 20 }, (_, at) => entry(`h${at}`, 100 - at, at === 5));
    queryClient.setQueryData(HISTORY_KEY, { pages: [page], pageParams: [0] });
    queryClient.setQueryData(["get_clipboard_history_pinned"], [page[5]]);
    backend.on("get_clipboard_history", () => [{ ...page[5], updatedAt: 300 }, ...page.slice(0, 5), ...page.slice(6, 10)]);
    await refreshHistoryHead();
    expect(held()?.pages[0].slice(0, 2).map((row) => row.historyId)).toEqual(["h5", "h0"]);
    expect(queryClient.getQueryState(["get_clipboard_history_pinned"])?.isInvalidated).toBe(true);
  });

  it("marks the list stale when the head cannot be placed or more than one page is held", async () => {
    const page = Array.from({ length: 50 }, (_, at) => entry(`h${at}`, 100 - at));
    queryClient.setQueryData(HISTORY_KEY, { pages: [page], pageParams: [0] });
    backend.on("get_clipboard_history", () => Array.from({ length: HEAD_LIMIT }, (_, at) => entry(`n${at}`, 500 - at)));
    await refreshHistoryHead();
    expect(queryClient.getQueryState(HISTORY_KEY)?.isInvalidated).toBe(true);
    expect(held()?.pages[0]).toBe(page);

    queryClient.setQueryData(HISTORY_KEY, { pages: [page, page], pageParams: [0, 50] });
    backend.sent.length = 0;
    await refreshHistoryHead();
    await settle();
    expect(backend.argsOf("get_clipboard_history")).not.toContainEqual({ limit: HEAD_LIMIT, offset: 0 });
    expect(queryClient.getQueryState(HISTORY_KEY)?.isInvalidated).toBe(true);
  });

  // A short history ends in an empty page; it must not send every capture the full way.
  it.each([
    ["a short list keeps its end mark", 3, [4, 0]],
    ["a list that fills its first page loses the end mark", 50, [50]],
  ])("%s", async (_name, length, expected) => {
    const page = Array.from({ length }, (_, at) => entry(`h${at}`, 100 - at));
    queryClient.setQueryData(HISTORY_KEY, { pages: [page, []], pageParams: [0, length] });
    backend.on("get_clipboard_history", () => [entry("new", 200), ...page].slice(0, HEAD_LIMIT));
    await refreshHistoryHead();
    expect(backend.argsOf("get_clipboard_history")).toEqual([{ limit: HEAD_LIMIT, offset: 0 }]);
    expect(held()?.pages.map((list) => list.length)).toEqual(expected);
    expect(held()?.pages[0][0].historyId).toBe("new");
  });

  it("trims pages behind the first but leaves an end mark alone", async () => {
    const page = [entry("a", 2), entry("b", 1)];
    const ended = { pages: [page, []], pageParams: [0, 2] };
    queryClient.setQueryData(HISTORY_KEY, ended);
    // A list with nothing to drop is not written: its stale mark stays and no one hears of it.
    await queryClient.invalidateQueries({ queryKey: HISTORY_KEY, refetchType: "none" });
    const heard: string[] = [];
    const stop = queryClient.getQueryCache().subscribe((event) => heard.push(event.type));
    trimHistoryPages();
    stop();
    expect(heard).toEqual([]);
    expect(queryClient.getQueryState(HISTORY_KEY)?.isInvalidated).toBe(true);
    expect(queryClient.getQueryData(HISTORY_KEY)).toBe(ended);
    queryClient.setQueryData(HISTORY_KEY, { pages: [page, page, []], pageParams: [0, 2, 4] });
    trimHistoryPages();
    expect(held()?.pages).toEqual([page]);
  });
});

describe("sharing the held entries with a new answer", () => {
  const data = (...pages: ReturnType<typeof entry>[][]) => ({ pages, pageParams: pages.map((_, at) => at * 50) });
  const [a, b, c] = [entry("a", 3), entry("b", 2), entry("c", 1)];
  const copy = <T,>(value: T): T => structuredClone(value);

  it("keeps unchanged entries by id after the list moved down", () => {
    const held = data([a, b, c]);
    const shared = shareEntries(held, data([entry("n", 9), copy(a), { ...copy(b), value: "edited" }, copy(c)])) as typeof held;
    expect(shared.pages[0].map((row) => row.historyId)).toEqual(["n", "a", "b", "c"]);
    expect(shared.pages[0][1]).toBe(a);
    expect(shared.pages[0][2]).not.toBe(b);
    expect(shared.pages[0][2].value).toBe("edited");
    expect(shared.pages[0][3]).toBe(c);
  });

  it("answers the held data itself when nothing changed", () => {
    const held = data([a, b], [c]);
    expect(shareEntries(held, data([copy(a), copy(b)], [copy(c)]))).toBe(held);
  });
});
