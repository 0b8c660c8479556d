// Global search speed with 2,000 clips on 100 boards in 5 tabs and 5,000
// menu entries in nested submenus: indexing an answer, and one search per
// keystroke (run with `npx vitest bench --run features/search`).
import { bench, describe } from "vitest";
import { board, clip, tab } from "../../test/clip_items";
import type { MenuEntry } from "../menu";
import { buildSearchIndex, search } from "./matching";

const WORDS = ["alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india", "juliet"];
const words = (seed: number, count: number) => Array.from({ length: count }, (_, at) => WORDS[(seed * 7 + at * 3) % WORDS.length]).join(" ");

const TABS = Array.from({ length: 5 }, (_, at) => tab(`t${at}`, at, { tabName: `Tab ${words(at, 1)}` }));
const BOARDS = Array.from({ length: 100 }, (_, at) => board(`b${at}`, at, { name: `Board ${words(at, 2)}`, tabId: `t${at % 5}` }));
const CLIPS = Array.from({ length: 2000 }, (_, at) => clip(`c${at}`, `b${at % 100}`, at, {
  name: `Clip ${at} ${words(at, 3)}`, value: `${words(at + 1, 40)}\n${at}`, description: words(at + 2, 8),
}));
// Folders of 10 entries, three levels deep.
const MENU: MenuEntry[] = Array.from({ length: 5000 }, (_, at) => ({
  itemId: `m${at}`, name: `Entry ${at} ${words(at, 2)}`, value: words(at + 3, 20), parentId: at < 10 ? null : `m${Math.floor(at / 10) - 1}`,
  orderNumber: at % 10, isActive: true, isDisabled: false, isClip: false, isFolder: at < 500, isSeparator: false,
}));

const index = buildSearchIndex([...BOARDS, ...CLIPS], TABS, MENU);
const TYPED = "hotel india 17";

describe("global search, 2,000 clips and 5,000 menu entries", () => {
  bench("index the answers", () => {
    buildSearchIndex([...BOARDS, ...CLIPS], TABS, MENU);
  });
  for (const nameOnly of [true, false]) {
    let typed = 1;
    bench(`one keystroke (${nameOnly ? "names only" : "names and values"})`, () => {
      typed = (typed % TYPED.length) + 1;
      search(index, TYPED.slice(0, typed), nameOnly);
    });
  }
});
