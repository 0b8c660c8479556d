// What the global search finds: clips by board, boards, and menu entries
// with their ancestors. The sources are indexed once per answer (lower-cased
// texts, boards in tab order, the menu in tree order), so each keystroke is
// one pass over plain strings.
import type { Tab } from "../../bridge/records.generated";
import { tabLabel, type ClipItem } from "../../entities/clips/tree";
import type { MenuEntry } from "../menu";

export const GROUPS = ["clips", "boards", "menus"] as const;
export type Group = (typeof GROUPS)[number];

export const MIN_TERM_LENGTH = 2;

interface IndexedClip {
  clip: ClipItem;
  name: string;
  // Value and description, for searches beyond names.
  texts: string[];
}

interface IndexedBoard {
  board: ClipItem;
  // The tab of its top board.
  tabId: string;
  tabName: string;
  name: string;
  clips: IndexedClip[];
}

interface IndexedEntry {
  entry: MenuEntry;
  depth: number;
  // Position of the parent in the list, -1 at the top.
  parent: number;
  name: string;
  value: string;
  // Separators hold no text worth finding.
  isSearchable: boolean;
}

export interface SearchIndex {
  boards: IndexedBoard[];
  menu: IndexedEntry[];
}

export interface BoardResult {
  board: ClipItem;
  tabId: string;
  tabName: string;
  clips: ClipItem[];
}

export interface MenuResult {
  entry: MenuEntry;
  depth: number;
  // False for an ancestor kept only for an entry below it.
  isMatch: boolean;
}

export interface SearchResults {
  clips: BoardResult[];
  boards: BoardResult[];
  menus: MenuResult[];
  counts: Record<Group, number>;
}

export const NO_RESULTS: SearchResults = { clips: [], boards: [], menus: [], counts: { clips: 0, boards: 0, menus: 0 } };

const lower = (text: string | null | undefined) => (text ?? "").toLowerCase();
const byOrder = (a: { orderNumber: number }, b: { orderNumber: number }) => a.orderNumber - b.orderNumber;

function childrenByParent<T extends { parentId?: string | null }>(items: readonly T[]): Map<string | null, T[]> {
  const children = new Map<string | null, T[]>();
  for (const item of items) {
    const parent = item.parentId ?? null;
    const list = children.get(parent);
    if (list) list.push(item);
    else children.set(parent, [item]);
  }
  return children;
}

// Boards of each tab in tab order, depth first as the dashboard draws them;
// each with its own clips in their order.
function indexBoards(items: readonly ClipItem[], tabs: readonly Tab[]): IndexedBoard[] {
  const children = childrenByParent(items.filter((item) => item.isBoard || item.isClip));
  const boards: IndexedBoard[] = [];
  const seen = new Set<string>();
  const visit = (board: ClipItem, tab: Tab) => {
    if (seen.has(board.itemId)) return;
    seen.add(board.itemId);
    const below = (children.get(board.itemId) ?? []).toSorted(byOrder);
    const clips = below.filter((item) => !item.isBoard)
      .map((clip) => ({ clip, name: lower(clip.name), texts: [lower(clip.value), lower(clip.description)] }));
    boards.push({ board, tabId: tab.tabId, tabName: tabLabel(tab), name: lower(board.name), clips });
    for (const sub of below) if (sub.isBoard) visit(sub, tab);
  };
  const tops = (children.get(null) ?? []).filter((item) => item.isBoard).toSorted(byOrder);
  for (const tab of tabs.toSorted((a, b) => a.tabOrderNumber - b.tabOrderNumber)) {
    for (const board of tops) if (board.tabId === tab.tabId) visit(board, tab);
  }
  return boards;
}

// Active entries in tree order; a parent loop in stored data ends at the
// first repeat.
function indexMenu(entries: readonly MenuEntry[]): IndexedEntry[] {
  const children = childrenByParent(entries.filter((entry) => entry.isActive));
  const list: IndexedEntry[] = [];
  const seen = new Set<string>();
  const visit = (parentId: string | null, parent: number, depth: number) => {
    for (const entry of (children.get(parentId) ?? []).toSorted(byOrder)) {
      if (seen.has(entry.itemId)) continue;
      seen.add(entry.itemId);
      list.push({ entry, depth, parent, name: lower(entry.name), value: lower(entry.value), isSearchable: !entry.isSeparator });
      visit(entry.itemId, list.length - 1, depth + 1);
    }
  };
  visit(null, -1, 0);
  return list;
}

export function buildSearchIndex(clipItems: readonly ClipItem[], tabs: readonly Tab[], menuEntries: readonly MenuEntry[]): SearchIndex {
  return { boards: indexBoards(clipItems, tabs), menu: indexMenu(menuEntries) };
}

// The term as searched: trimmed and lower-cased; null while too short.
export function needleOf(term: string): string | null {
  const needle = term.trim().toLowerCase();
  return [...needle].length >= MIN_TERM_LENGTH ? needle : null;
}

function findClips(index: SearchIndex, needle: string, nameOnly: boolean): BoardResult[] {
  const found: BoardResult[] = [];
  for (const board of index.boards) {
    const clips = board.clips
      .filter((clip) => clip.name.includes(needle) || (!nameOnly && clip.texts.some((text) => text.includes(needle))))
      .map((clip) => clip.clip);
    if (clips.length > 0) found.push({ board: board.board, tabId: board.tabId, tabName: board.tabName, clips });
  }
  return found;
}

function findMenus(index: SearchIndex, needle: string, nameOnly: boolean): { rows: MenuResult[]; matches: number } {
  const { menu } = index;
  const own = menu.map((entry) => entry.isSearchable && (entry.name.includes(needle) || (!nameOnly && entry.value.includes(needle))));
  const kept = [...own];
  // Parents stand before their children: walking backwards reaches every
  // child before its parent.
  for (let at = menu.length - 1; at >= 0; at--) if (kept[at] && menu[at].parent >= 0) kept[menu[at].parent] = true;
  const rows = menu.flatMap((entry, at) => (kept[at] ? [{ entry: entry.entry, depth: entry.depth, isMatch: own[at] }] : []));
  return { rows, matches: own.filter(Boolean).length };
}

export function search(index: SearchIndex, term: string, nameOnly: boolean): SearchResults {
  const needle = needleOf(term);
  if (needle === null) return NO_RESULTS;
  const clips = findClips(index, needle, nameOnly);
  const boards = index.boards.filter((board) => board.name.includes(needle))
    .map((board) => ({ board: board.board, tabId: board.tabId, tabName: board.tabName, clips: board.clips.map((clip) => clip.clip) }));
  const menus = findMenus(index, needle, nameOnly);
  return {
    clips, boards, menus: menus.rows,
    counts: { clips: clips.reduce((sum, board) => sum + board.clips.length, 0), boards: boards.length, menus: menus.matches },
  };
}

// The results the arrows step through in a group.
export function selectable(results: SearchResults, group: Group): number {
  if (group === "clips") return results.counts.clips;
  return group === "boards" ? results.boards.length : results.menus.length;
}

export const countLabel = (count: number) => (count > 99 ? "99+" : String(count));

// The group shown after the counts change: the first with results.
export function firstNonEmpty(counts: Record<Group, number>): Group {
  return GROUPS.find((group) => counts[group] > 0) ?? "clips";
}
