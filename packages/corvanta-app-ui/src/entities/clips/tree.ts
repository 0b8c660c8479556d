// The dashboard's shapes: the board tree of a tab, the current tab, the
// board columns and the layout cycles its buttons step through.
import type { CollectionClipItem, Tab } from "../../bridge/records.generated";

export type ClipItem = CollectionClipItem;
export type BoardNode = ClipItem & { children?: BoardNode[] };

export const byOrder = (a: { orderNumber: number }, b: { orderNumber: number }) => a.orderNumber - b.orderNumber;

// Boards belong to a tab by their own tabId; clips follow their board
// whatever tabId they carry.
export function boardTree(items: ClipItem[], tabId: string): BoardNode[] {
  const byParent = new Map<string | null, ClipItem[]>();
  for (const item of items) {
    if (item.isBoard && item.tabId !== tabId) continue;
    if (!item.isBoard && !item.isClip) continue;
    const key = item.parentId ?? null;
    const list = byParent.get(key);
    if (list) list.push(item);
    else byParent.set(key, [item]);
  }
  const build = (parent: string | null, depth: number): BoardNode[] =>
    (byParent.get(parent) ?? []).filter((item) => depth > 0 || item.isBoard).toSorted(byOrder).map((item) => {
      if (!item.isBoard) return item;
      const children = build(item.itemId, depth + 1);
      return children.length > 0 ? { ...item, children } : { ...item };
    });
  return build(null, 0);
}

const sameList = <T,>(a: readonly T[] | undefined, b: readonly T[] | undefined) =>
  a === b || (a !== undefined && b !== undefined && a.length === b.length && a.every((entry, at) => entry === b[at]));

// The fresh tree with every node that did not change taken from the previous
// one, so that memoised boards and cards see the same objects and skip.
export function shareTree(previous: BoardNode[], next: BoardNode[]): BoardNode[] {
  // Clips are taken from the list as they are: only boards are rebuilt.
  const before = new Map<string, BoardNode>();
  const collect = (nodes: BoardNode[]) => nodes.forEach((node) => {
    if (!node.isBoard) return;
    before.set(node.itemId, node);
    if (node.children) collect(node.children);
  });
  collect(previous);
  const share = (nodes: BoardNode[]): BoardNode[] => nodes.map((node) => {
    if (!node.isBoard) return node;
    const children = node.children ? share(node.children) : undefined;
    const old = before.get(node.itemId);
    if (old && sameFields(old, node, "children") && sameList(old.children, children)) return old;
    return children ? { ...node, children } : node;
  });
  const shared = share(next);
  return sameList(previous, shared) ? previous : shared;
}

// Equal records by their own fields (one key may be left out).
export function sameFields<T extends object>(a: T, b: T, except?: keyof T): boolean {
  if (a === b) return true;
  const keys = Object.keys(a) as (keyof T)[];
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((key) => key === except || a[key] === b[key]);
}

// The fresh list with each record equal to its former self replaced by it.
// A live move hands back the list with most records as they were, in their
// places: those are taken as they stand, without an index of the old list.
export function shareRecords(previous: ClipItem[], next: ClipItem[]): ClipItem[] {
  if (previous.length === 0) return next;
  // Made from `previous` by `replaced`: only its changed places need a look.
  const made = derived.get(next);
  if (made?.from === previous && made.places.every((at) => !sameFields(previous[at], next[at]))) return next;
  let before: Map<string, ClipItem> | null = null;
  let aligned = previous.length === next.length;
  const shared = next.map((item, at) => {
    const here = previous[at];
    if (here === item) return item;
    if (here?.itemId === item.itemId) return sameFields(here, item) ? here : item;
    aligned = false;
    before ??= new Map(previous.map((entry) => [entry.itemId, entry]));
    const old = before.get(item.itemId);
    return old && sameFields(old, item) ? old : item;
  });
  if (sameList(previous, shared)) return previous;
  // The same ids in the same places: the index of the old list serves the new.
  const index = positions.get(previous);
  if (aligned && index) positions.set(shared, index);
  return shared;
}

// Where each id stands in a list, made once per list (and handed on to a
// list changed in place, by `shareRecords` and `replaced`).
const positions = new WeakMap<readonly ClipItem[], Map<string, number>>();

function positionsOf(items: readonly ClipItem[]): Map<string, number> {
  let index = positions.get(items);
  if (!index) {
    index = new Map(items.map((item, at) => [item.itemId, at]));
    positions.set(items, index);
  }
  return index;
}

export function itemById(items: readonly ClipItem[], id: string): ClipItem | undefined {
  const at = positionsOf(items).get(id);
  const item = at === undefined ? undefined : items[at];
  // A list whose index was handed on holds the same id in that place.
  return item?.itemId === id ? item : undefined;
}

// `items` with the records of `changes` (by id) put in their places; the
// other records, and the list itself when nothing differs, stay as they are.
export function replaced(items: ClipItem[], changes: Map<string, ClipItem>): ClipItem[] {
  if (changes.size === 0) return items;
  const index = positionsOf(items);
  const out = [...items];
  const places: number[] = [];
  for (const [id, item] of changes) {
    const at = index.get(id);
    if (at !== undefined && out[at] !== item) {
      out[at] = item;
      places.push(at);
    }
  }
  positions.set(out, index);
  derived.set(out, { from: items, places });
  return out;
}

// Lists made by `replaced`: the list they come from and the places changed.
const derived = new WeakMap<readonly ClipItem[], { from: readonly ClipItem[]; places: number[] }>();

const parentKey = (item: ClipItem) => item.parentId ?? null;

// The board tree of `next` from the one of `previous` on the same tab, where
// only records in their places changed (a live move, a star): only the boards
// holding them, and those above, are rebuilt, from their former children and
// the changed records. Null where the change is wider (records added, removed
// or reordered, a board moved to another parent or tab): the whole tree is
// built again.
export function patchedTree(previous: ClipItem[], tree: BoardNode[], next: ClipItem[], tabId: string): BoardNode[] | null {
  if (previous.length !== next.length) return null;
  // The changed records, and the parents whose children are listed again.
  const changed = new Map<string, ClipItem>();
  const lists = new Set<string | null>();
  // A list made from `previous` by `replaced` tells its changed places.
  const made = derived.get(next);
  const places = made?.from === previous ? made.places : next.keys();
  for (const at of places) {
    const was = previous[at], item = next[at];
    if (was === item) continue;
    if (was.itemId !== item.itemId) return null;
    if ((was.isBoard || item.isBoard)
      && (was.isBoard !== item.isBoard || was.isClip !== item.isClip || was.tabId !== item.tabId || parentKey(was) !== parentKey(item))) return null;
    changed.set(item.itemId, item);
    if (was.isBoard || was.isClip) lists.add(parentKey(was));
    if (item.isBoard || item.isClip) lists.add(parentKey(item));
  }
  if (changed.size === 0) return tree;
  const above = boardParents(tree);
  // Boards on the way from the root to a change.
  const onPath = new Set<string | null>([null]);
  for (const id of [...lists, ...changed.keys()]) {
    let at: string | null | undefined = id;
    while (at !== null && at !== undefined && above.has(at) && !onPath.has(at)) {
      onPath.add(at);
      at = above.get(at);
    }
  }
  // Equal order numbers keep the order of the list, as in a whole build.
  const index = positionsOf(next);
  const inOrder = (a: ClipItem, b: ClipItem) => a.orderNumber - b.orderNumber || index.get(a.itemId)! - index.get(b.itemId)!;
  // The children of `parent` now: the former ones that did not change, and
  // the changed records that belong there.
  const listed = (parent: string | null, former: BoardNode[]): BoardNode[] => {
    const out: BoardNode[] = former.filter((node) => !changed.has(node.itemId));
    for (const item of changed.values()) {
      if (parentKey(item) === parent && (item.isBoard ? item.tabId === tabId : parent !== null && item.isClip)) out.push(item);
    }
    return out.toSorted(inOrder);
  };
  let lost = false;
  const children = (parent: string | null, former: BoardNode[]): BoardNode[] => {
    if (!lists.has(parent)) return former.map((child) => (child.isBoard ? rebuild(child) : child));
    const nodes = new Map(former.filter((child) => child.isBoard).map((child) => [child.itemId, child]));
    return listed(parent, former).map((child) => (child.isBoard ? rebuild(nodes.get(child.itemId)) : child));
  };
  function rebuild(node: BoardNode | undefined): BoardNode {
    if (!node) {
      lost = true;
      return {} as BoardNode;
    }
    if (!onPath.has(node.itemId)) return node;
    const kids = children(node.itemId, node.children ?? []);
    const fresh: BoardNode = { ...(changed.get(node.itemId) ?? node), children: kids };
    if (kids.length === 0) delete fresh.children;
    return sameFields(node, fresh, "children") && sameList(node.children, fresh.children) ? node : fresh;
  }
  const shared = children(null, tree);
  if (lost) return null;
  if (sameList(tree, shared)) return tree;
  // No board changed its parent: the boards' places hold for the new tree.
  parentsOf.set(shared, above);
  return shared;
}

// The boards of a tree with their parents, found once per tree.
const parentsOf = new WeakMap<BoardNode[], Map<string, string | null>>();

function boardParents(tree: BoardNode[]): Map<string, string | null> {
  let above = parentsOf.get(tree);
  if (above) return above;
  above = new Map();
  const walk = (nodes: BoardNode[], parent: string | null) => nodes.forEach((node) => {
    if (!node.isBoard) return;
    above!.set(node.itemId, parent);
    if (node.children) walk(node.children, node.itemId);
  });
  walk(tree, null);
  parentsOf.set(tree, above);
  return above;
}

export const CURRENT_TABS_KEY = "currentTabs";

// Keep the shown tab, else the stored one of this collection, else the first.
export function chooseCurrentTab(tabs: Tab[], current: string | null, stored: string | null, collectionId: string | null): string | null {
  if (current && tabs.some((tab) => tab.tabId === current)) return current;
  const prefix = `${collectionId}:::`;
  if (collectionId && stored?.startsWith(prefix)) {
    const id = stored.slice(prefix.length);
    if (tabs.some((tab) => tab.tabId === id)) return id;
  }
  return tabs.toSorted((a, b) => a.tabOrderNumber - b.tabOrderNumber)[0]?.tabId ?? null;
}

export const tabLabel = (tab: Tab) => tab.tabName || `Tab ${tab.tabOrderNumber + 1}`;

// Names of tabs: 2 to 50 characters.
export function tabNameProblem(name: string): "Too short" | "Too long" | null {
  const length = [...name.trim()].length;
  if (length <= 1) return "Too short";
  return length > 50 ? "Too long" : null;
}

export const boardNameProblem = (name: string) => ([...name].length > 150 ? "Too long" : null);

// Child i of n goes to column min(floor(i / ceil(n / k)), k - 1).
export function columns<T>(children: T[], split: number): T[][] {
  const k = Math.max(1, split);
  if (k === 1) return [children];
  const chunk = Math.max(1, Math.ceil(children.length / k));
  const out: T[][] = Array.from({ length: k }, () => []);
  children.forEach((child, i) => out[Math.min(Math.floor(i / chunk), k - 1)].push(child));
  return out.filter((column) => column.length > 0);
}

// Top-level boards in rows of `split`.
export function boardRows<T>(boards: T[], split: number): T[][] {
  const per = Math.max(1, split || 1);
  const rows: T[][] = [];
  boards.forEach((board, k) => (rows[Math.floor(k / per)] ??= []).push(board));
  return rows;
}

const cycle = (value: number, max: number) => (value >= max || value < 1 ? 1 : value + 1);
export const nextTabLayoutSplit = (split: number | null | undefined) => cycle(split || 1, 4);
export const nextLayoutSplit = (split: number | null | undefined) => cycle(split || 1, 5);
export const nextTabLayout = (layout: string | null | undefined) => (layout === "full" ? "auto" : "full");

export const LAYOUTS = ["flex-auto", "flex-1", "flex-nowrap"] as const;
// The column count of a grid layout; null for the other layouts.
export function gridColumns(layout: string | null | undefined): number | null {
  const match = /^grid-cols-(\d)$/.exec(layout ?? "");
  return match ? Number(match[1]) : null;
}

// A second click on the grid button advances its column count.
export function nextGridLayout(layout: string | null | undefined): string {
  const count = gridColumns(layout);
  return count === null ? "grid-cols-1" : `grid-cols-${cycle(count, 4)}`;
}

export const MAX_WIDTHS = ["max-w-min", "max-w-xs", "max-w-sm", "max-w-md", "max-w-[50%]", "max-w-prose", "max-w-full", "max-w-fit"] as const;
export function nextMaxWidth(current: string | null | undefined): string {
  const at = MAX_WIDTHS.indexOf(current as (typeof MAX_WIDTHS)[number]);
  return MAX_WIDTHS[(at + 1) % MAX_WIDTHS.length];
}

export interface BodyHeightInput {
  isSubBoard: boolean;
  tabLayout: string | null | undefined;
  panelHeight: number;
  isEditing: boolean;
  hasSubtitle: boolean;
}

// Sub-boards and "auto" tabs scroll within 400 px; full tabs fill the panel
// less the header (taller while edited, with a subtitle).
export function bodyMaxHeight(input: BodyHeightInput): number {
  if (input.isSubBoard || input.tabLayout !== "full") return 400;
  const less = input.hasSubtitle ? (input.isEditing ? 156 : 90) : (input.isEditing ? 126 : 60);
  return Math.max(0, input.panelHeight - less);
}

// "expandedPanels": a JSON list of ids; anything else reads as empty.
export function readExpandedPanels(text: string | null): string[] {
  if (text === null) return [];
  try {
    const value: unknown = JSON.parse(text);
    if (Array.isArray(value) && value.every((id) => typeof id === "string")) return value;
  } catch { /* unreadable */ }
  console.error("Failed to load expanded panels");
  return [];
}
