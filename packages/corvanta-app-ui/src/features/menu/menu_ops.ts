// The menu editor's writes: adding, moving, renaming, duplicating and
// deleting entries of the selected collection's menu.
import { call, type CommandArgs } from "../../bridge";
import { copyLinkCard, create, write } from "../editors";
import { historyLabel, numberedLabel, positionNodes, type HistorySource, type MenuEntry } from "./tree";
import type { LinkableClip } from "../../entities/menu/requests";

export type NewEntryType = "item" | "folder" | "separator" | "disabled";

const BASE_LABELS: Record<NewEntryType, string> = { item: "New Menu", folder: "New Submenu", separator: "", disabled: "New Disabled Menu" };

export function newEntryLabel(type: NewEntryType, entries: MenuEntry[]): string {
  return type === "separator" ? "" : numberedLabel(BASE_LABELS[type], entries.map((entry) => entry.name));
}

export function moveEntries(entries: MenuEntry[], movedIds: string[], parentId: string | null, index: number, collectionId: string) {
  return write("update_moved_menu_items_in_collection", { updatedMoveMenuItems: positionNodes(entries, movedIds, parentId, index, collectionId) });
}

// Creates the entry and puts it at `index` under `parentId`; answers its id.
export async function addEntry(
  entries: MenuEntry[], type: NewEntryType, parentId: string | null, index: number, collectionId: string, value = "",
): Promise<string | null> {
  const item = {
    name: newEntryLabel(type, entries), isMenu: true, isActive: true, description: null, parentId, tabId: null, collectionId,
    orderNumber: index + 1, isClip: false, value, isFolder: type === "folder", isSeparator: type === "separator",
    isDisabled: type === "disabled", isText: true,
  };
  const itemId = await create("create_item", { item });
  if (!itemId) return null;
  const placed = [...entries, { ...item, itemId, orderNumber: Number.MAX_SAFE_INTEGER, isClip: false } as MenuEntry];
  await moveEntries(placed, [itemId], parentId, index, collectionId);
  return itemId;
}

export async function duplicateEntry(entries: MenuEntry[], entry: MenuEntry, collectionId: string) {
  const orderNumber = entry.orderNumber + 2;
  const itemId = await create("duplicate_menu_item", { itemId: entry.itemId, parentId: entry.parentId, orderNumber, collectionId });
  if (!itemId) return;
  const copy = { ...entry, itemId, name: `Copy of ${entry.name}`, orderNumber };
  await moveEntries([...entries, copy], [itemId], entry.parentId, orderNumber, collectionId);
}

export const renameEntry = (itemId: string, name: string) => write("update_menu_item_by_id", { updatedItem: { itemId, name } });
export const updateEntry = (itemId: string, fields: Record<string, unknown>) => write("update_menu_item_by_id", { updatedItem: { itemId, ...fields } });
export const updateEntries = (itemIds: string[], updatedData: Record<string, unknown>) => write("update_menu_items_by_ids", { itemIds, updatedData });
export const deleteEntry = (itemId: string, collectionId: string) => write("delete_menu_item_by_id", { itemId, collectionId });
export const deleteEntries = (itemIds: string[], collectionId: string) => write("delete_menu_items_by_ids", { itemIds, collectionId });

export type { LinkableClip };

// Puts a link to a saved clip into the menu; answers the entry's id.
export async function addClipLink(entries: MenuEntry[], clip: LinkableClip, parentId: string | null, index: number, collectionId: string) {
  const item = {
    name: clip.name, isMenu: true, isActive: true, description: null, parentId, tabId: null, collectionId, orderNumber: index + 1,
    isClip: true, value: "", isFolder: false, isSeparator: false, isDisabled: false, isText: true,
  };
  const itemId = await create("link_clip_to_menu_item", { clipId: clip.itemId, item });
  if (!itemId) return null;
  await moveEntries([...entries, { ...item, itemId, orderNumber: Number.MAX_SAFE_INTEGER } as MenuEntry], [itemId], parentId, index, collectionId);
  return itemId;
}

export interface HistoryRecord extends HistorySource {
  historyId: string;
  detectedLanguage?: string | null;
  isLink?: boolean | null;
  links?: string | null;
  isMasked?: boolean | null;
  isVideo?: boolean | null;
  isCode?: boolean | null;
  isText?: boolean | null;
  hasEmoji?: boolean | null;
  hasMaskedWords?: boolean | null;
  isImageData?: boolean | null;
  imageDataUrl?: string | null;
  imagePathFullRes?: string | null;
  imagePreviewHeight?: number | null;
  linkMetadata?: { metadataId: string; linkTitle?: string | null } | null;
}

const HISTORY_FIELDS = [
  "detectedLanguage", "isImage", "imageDataUrl", "imagePathFullRes", "imageHeight", "imageWidth", "imagePreviewHeight", "isLink", "links",
  "isImageData", "isMasked", "isVideo", "isCode", "isText", "hasEmoji", "hasMaskedWords",
] as const;

// Makes a menu entry from a history entry, with its link card.
export async function addFromHistory(entries: MenuEntry[], entry: HistoryRecord, parentId: string | null, index: number, collectionId: string) {
  const base = historyLabel({ ...entry, linkTitle: entry.linkMetadata?.linkTitle });
  // The history entry's own fields are copied in below.
  const item: CommandArgs<"create_item">["item"] & Record<string, unknown> = {
    name: numberedLabel(base, entries.map((known) => known.name)), isMenu: true, isActive: true, description: null, parentId, tabId: null,
    collectionId, orderNumber: index + 1, historyId: entry.historyId, isClip: false, value: "", showDescription: false,
  };
  for (const field of HISTORY_FIELDS) (item as Record<string, unknown>)[field] = entry[field] ?? null;
  const itemId = await create("create_item", { item });
  if (!itemId) return null;
  if (entry.linkMetadata?.metadataId) await copyLinkCard(entry.linkMetadata.metadataId, itemId);
  await moveEntries([...entries, { ...(item as unknown as MenuEntry), itemId, orderNumber: Number.MAX_SAFE_INTEGER }], [itemId], parentId, index, collectionId);
  return itemId;
}

// What a new entry is made from: a kind (with the text handed over from
// another screen as its value), a clip to link, or a history entry.
export type NewSource =
  | { kind: "type"; type: NewEntryType; text?: string }
  | { kind: "clip"; clip: LinkableClip }
  | { kind: "history"; entry: HistoryRecord };

// Makes the entry at `index` under `parentId`; answers its id.
export function addNew(entries: MenuEntry[], source: NewSource, parentId: string | null, index: number, collectionId: string) {
  if (source.kind === "clip") return addClipLink(entries, source.clip, parentId, index, collectionId);
  if (source.kind === "history") return addFromHistory(entries, source.entry, parentId, index, collectionId);
  return addEntry(entries, source.type, parentId, index, collectionId, source.text ?? "");
}

// A history entry by id: from a list the page already holds (which carries
// its link card), else asked for.
export async function historyRecord(historyId: string, known: readonly HistoryRecord[]): Promise<HistoryRecord | null> {
  const found = known.find((entry) => entry.historyId === historyId);
  if (found) return found;
  try {
    return ((await call("get_clipboard_history_by_id", { historyId })) as HistoryRecord | null) ?? null;
  } catch (error) {
    console.error("Failed to read the history entry", error);
    return null;
  }
}
