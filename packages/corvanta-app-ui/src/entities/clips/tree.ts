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
  let before: Map<string, ClipItem> | null = null;
  const shared = next.map((item, at) => {
    const here = previous[at];
    if (here === item) return item;
    if (here?.itemId === item.itemId) return sameFields(here, item) ? here : item;
    before ??= new Map(previous.map((entry) => [entry.itemId, entry]));
    const old = before.get(item.itemId);
    return old && sameFields(old, item) ? old : item;
  });
  return sameList(previous, shared) ? previous : shared;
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
