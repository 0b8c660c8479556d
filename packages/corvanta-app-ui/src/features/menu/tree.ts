// The menu tree of a collection, its flattened rows, and the position rule
// of moves.
import { plainText } from "../../i18n/plain_text";

export interface MenuEntry {
  itemId: string;
  name: string;
  value?: string | null;
  parentId: string | null;
  orderNumber: number;
  isActive: boolean;
  isDisabled: boolean;
  isDeleted?: boolean;
  isClip: boolean;
  isFolder: boolean;
  isSeparator: boolean;
  createdAt?: number;
  updatedAt?: number;
}

export interface MenuNode {
  id: string;
  name: string;
  parentId: string | null;
  orderNumber: number;
  isActive: boolean;
  isDisabled: boolean;
  isDeleted: boolean;
  isClip: boolean;
  isFolder: boolean;
  isSeparator: boolean;
  children?: MenuNode[];
}

export function buildTree(entries: MenuEntry[], parentId: string | null = null, showInactive = false): MenuNode[] {
  // Children grouped once by parent, so large menus build in one pass.
  const children = new Map<string | null, MenuEntry[]>();
  for (const entry of entries) {
    if (!showInactive && !entry.isActive) continue;
    const parent = entry.parentId ?? null;
    const list = children.get(parent);
    if (list) list.push(entry);
    else children.set(parent, [entry]);
  }
  // A parent loop in stored data must not recurse forever: each entry once.
  const built = new Set<string>();
  const build = (parent: string | null): MenuNode[] =>
    (children.get(parent) ?? []).filter((entry) => !built.has(entry.itemId)).toSorted((a, b) => a.orderNumber - b.orderNumber).map((entry) => {
      built.add(entry.itemId);
      const nested = build(entry.itemId);
      const node: MenuNode = {
        id: entry.itemId, name: entry.name, parentId: entry.parentId ?? null, orderNumber: entry.orderNumber,
        isActive: entry.isActive, isDisabled: entry.isDisabled, isDeleted: Boolean(entry.isDeleted), isClip: entry.isClip,
        isFolder: entry.isFolder, isSeparator: entry.isSeparator,
      };
      if (nested.length > 0 || entry.isFolder) node.children = nested;
      return node;
    });
  return build(parentId);
}

export interface Row {
  node: MenuNode;
  depth: number;
}

// Rows in order; entries under a closed submenu are hidden unless a search
// keeps them.
export function flattenTree(nodes: MenuNode[], open: ReadonlySet<string>, term = "", depth = 0): Row[] {
  const needle = term.trim().toLowerCase();
  const rows: Row[] = [];
  for (const node of nodes) {
    if (needle && !matches(node, needle)) continue;
    rows.push({ node, depth });
    if (node.children && (needle || open.has(node.id))) rows.push(...flattenTree(node.children, open, term, depth + 1));
  }
  return rows;
}

function matches(node: MenuNode, needle: string): boolean {
  return node.name.toLowerCase().includes(needle) || (node.children ?? []).some((child) => matches(child, needle));
}

export function countMatches(nodes: MenuNode[], term: string): number {
  const needle = term.trim().toLowerCase();
  return nodes.reduce((count, node) =>
    count + (node.name.toLowerCase().includes(needle) ? 1 : 0) + countMatches(node.children ?? [], term), 0);
}

// The entries directly under `parentId`, in their order.
const siblingsOf = (entries: MenuEntry[], parentId: string | null) =>
  entries.filter((entry) => (entry.parentId ?? null) === parentId).toSorted((a, b) => a.orderNumber - b.orderNumber);

// An entry's index among its siblings.
export const placeAmongSiblings = (entries: MenuEntry[], entry: MenuEntry) =>
  siblingsOf(entries, entry.parentId ?? null).findIndex((sibling) => sibling.itemId === entry.itemId);

// Where an add button puts a new entry: the button above the first entry
// (no anchor) adds at the top; the one below an open submenu adds inside it
// as its first entry; below any other entry, right after it.
export function addPlace(
  entries: MenuEntry[], anchorId: string | null, open: ReadonlySet<string>,
): { parentId: string | null; index: number } {
  const anchor = anchorId === null ? undefined : entries.find((entry) => entry.itemId === anchorId);
  if (!anchor) return { parentId: null, index: 0 };
  if (anchor.isFolder && open.has(anchor.itemId)) return { parentId: anchor.itemId, index: 0 };
  return { parentId: anchor.parentId ?? null, index: placeAmongSiblings(entries, anchor) + 1 };
}

export interface MovedEntry {
  itemId: string;
  parentId: string | null;
  tabId: null;
  collectionId: string;
  orderNumber: number;
}

// Moves nodes to an index under a parent: the moved nodes leave the parent's
// list, go in at the index lowered by the number of moved nodes that stood
// before it there, and the list is numbered 0, 1, 2 … Only that list is sent.
export function positionNodes(
  entries: MenuEntry[], movedIds: string[], parentId: string | null, index: number, collectionId: string,
): MovedEntry[] {
  const siblings = siblingsOf(entries, parentId).map((entry) => entry.itemId);
  const before = siblings.slice(0, index).filter((id) => movedIds.includes(id)).length;
  const rest = siblings.filter((id) => !movedIds.includes(id));
  const at = Math.max(0, Math.min(rest.length, index - before));
  const ordered = [...rest.slice(0, at), ...movedIds, ...rest.slice(at)];
  return ordered.map((itemId, orderNumber) => ({ itemId, parentId, tabId: null, collectionId, orderNumber }));
}

// A new entry's label: the base, with the count of entries whose labels
// begin with it appended in parentheses.
export function numberedLabel(base: string, names: string[]): string {
  const count = names.filter((name) => name.startsWith(base)).length;
  return count > 0 ? `${base} (${count})` : base;
}

export interface HistorySource {
  value?: string | null;
  isImage?: boolean | null;
  imageWidth?: number | null;
  imageHeight?: number | null;
  linkTitle?: string | null;
}

// The label of an entry made from a history entry.
export function historyLabel(source: HistorySource): string {
  if (source.linkTitle) return source.linkTitle;
  if (source.isImage) return plainText("menus", "Image size {{width}}x{{height}}", { width: source.imageWidth ?? 0, height: source.imageHeight ?? 0 });
  return (source.value ?? "").replace(/\n\t/g, "").replace(/\s+/g, " ").trim().slice(0, 50).trim();
}

export const MENU_LABEL_MAX = 60;

// The text of a refused label, shown with the longest length as "max".
export type LabelProblem = "Menu label cannot be empty." | "Menu label is too long. Max length is {{max}}.";

export function labelProblem(label: string): LabelProblem | null {
  if (label.length < 1) return "Menu label cannot be empty.";
  if (label.length > MENU_LABEL_MAX) return "Menu label is too long. Max length is {{max}}.";
  return null;
}

// Entries made less than a minute ago are drawn bold with a mark.
export const NEW_ENTRY_MS = 60_000;
export const isNewEntry = (entry: { createdAt?: number | null }, now = Date.now()) =>
  typeof entry.createdAt === "number" && now - entry.createdAt < NEW_ENTRY_MS;
