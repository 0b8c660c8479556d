// Creating tabs, boards and clips, and moving clips between boards and tabs.
import { call } from "../../bridge/commands";
import { texts } from "../../i18n/service";
import { setSignal } from "../../state/signal_store";
import { clipNameFromHistory, type HistorySource } from "./clip_rules";
import { change, createWithId, sendMoves } from "./commands";
import { boardToTab, movedPanel, MOVED_PANEL_DESCRIPTION, MOVED_PANEL_NAME, putFirst, type Moved } from "./moves";
import { collections, setClipItems, setCurrentTab, setDashboard } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";

// Texts the screens write into items, in the user's language.
export const localName = (key: string) => texts.t(key, { ns: "dashboard", defaultValue: key }) as string;

export const RENUMBER_MS = 600;
const later = (ms: number, run: () => void) => setTimeout(run, ms);

function draft(fields: Partial<ClipItem>, id: string): ClipItem {
  const { currentTab } = collections();
  return {
    itemId: id, name: "", description: null, value: null, isBoard: false, isClip: false, isMenu: false, isActive: true, isDeleted: false,
    isFolder: false, isSeparator: false, isDisabled: false, layoutSplit: 1, orderNumber: 0, parentId: null, tabId: currentTab ?? "",
    createdAt: Date.now(), updatedAt: Date.now(), createdDate: "", updatedDate: "", ...fields,
  } as ClipItem;
}

function applyAndSend(moved: Moved) {
  setClipItems(moved.items);
  return sendMoves(moved.items, moved.changed);
}

export async function createTab(name: string, color: string | null): Promise<string | null> {
  const { currentCollectionId, tabs } = collections();
  if (!currentCollectionId) return null;
  const id = await createWithId("create_tab", {
    tab: { tabName: name.trim(), tabColor: color, collectionId: currentCollectionId, tabOrderNumber: tabs.length + 1 },
  });
  if (id) later(100, () => setCurrentTab(id));
  setSignal("hasDashboardItemCreate", null);
  return id;
}

export async function createBoard(parentId: string | null): Promise<string | null> {
  const { currentCollectionId, currentTab, tabs, clipItems } = collections();
  if (!currentCollectionId || !currentTab) return null;
  const fields = {
    name: localName("New Board"), isBoard: true, tabId: currentTab, showDescription: true,
    color: tabs.find((tab) => tab.tabId === currentTab)?.tabColor ?? null, borderWidth: 0, parentId, orderNumber: 0,
  };
  const id = await createWithId("create_item", { item: { ...fields, collectionId: currentCollectionId } });
  if (!id) return null;
  await applyAndSend(putFirst([...clipItems, draft(fields, id)], id, parentId, currentTab));
  setDashboard({ newBoardId: id, editBoardId: id });
  setSignal("hasDashboardItemCreate", null);
  return id;
}

// An empty clip (or one from a history entry) put first on `board`; the
// board's children are renumbered 600 ms later.
export async function createClip(board: ClipItem, value: string | null, source?: HistorySource & Record<string, unknown>, historyId?: string): Promise<string | null> {
  const { currentCollectionId, currentTab } = collections();
  if (!currentCollectionId || !currentTab) return null;
  const copied = source ? copiedFields(source) : {};
  const fields = {
    ...copied, name: source ? clipNameFromHistory(source, localName("New Clip")) : localName("New Clip"), isClip: true,
    value: value ?? (source?.value as string | null) ?? "", description: null, showDescription: false, color: board.color, borderWidth: 2,
    parentId: board.itemId, tabId: currentTab, orderNumber: 0,
  };
  const id = await createWithId("create_item", { item: { ...fields, collectionId: currentCollectionId, ...(historyId ? { historyId } : {}) } });
  if (!id) return null;
  const metadataId = source?.linkMetadata?.metadataId;
  if (metadataId) void call("copy_link_metadata_to_new_item_id", { metadataId, itemId: id }).catch((error: unknown) => console.error(error));
  const moved = putFirst([...collections().clipItems, draft(fields, id)], id, board.itemId, currentTab);
  setClipItems(moved.items);
  later(RENUMBER_MS, () => void sendMoves(moved.items, moved.changed));
  return id;
}

const COPIED = ["detectedLanguage", "isImage", "imageDataUrl", "imagePathFullRes", "imageHeight", "imageWidth", "imagePreviewHeight", "isLink",
  "links", "isImageData", "isMasked", "isVideo", "isCode", "isText", "hasEmoji", "hasMaskedWords"] as const;

function copiedFields(source: Record<string, unknown>): Record<string, unknown> {
  return Object.fromEntries(COPIED.map((key) => [key, source[key] ?? (key.startsWith("is") || key.startsWith("has") ? false : null)]));
}

// The tab's "Moved Clips Panel" board, created first on the tab when missing.
export async function ensureMovedPanel(tabId: string): Promise<ClipItem | null> {
  const { clipItems, tabs, currentCollectionId } = collections();
  const name = localName(MOVED_PANEL_NAME);
  const found = movedPanel(clipItems, tabId, name);
  if (found) return found;
  if (!currentCollectionId) return null;
  const fields = {
    name, description: localName(MOVED_PANEL_DESCRIPTION), color: tabs.find((tab) => tab.tabId === tabId)?.tabColor ?? null,
    isBoard: true, parentId: null, tabId, orderNumber: 0,
  };
  const id = await createWithId("create_item", { item: { ...fields, collectionId: currentCollectionId } });
  if (!id) return null;
  const board = draft(fields, id);
  await applyAndSend(putFirst([...collections().clipItems, board], id, null, tabId));
  return board;
}

// Move (or copy) clips first onto `board` of `tabId`, in the given order.
export async function clipsToBoard(ids: string[], board: ClipItem, tabId: string, copy: boolean): Promise<string[]> {
  const { currentCollectionId } = collections();
  const placed: string[] = [];
  for (const id of ids) {
    if (!copy) { placed.push(id); continue; }
    const newId = await createWithId("duplicate_item", { itemId: id, collectionId: currentCollectionId ?? "", tabId, boardId: board.itemId });
    if (!newId) break;
    placed.push(newId);
  }
  const items = collections().clipItems;
  const known = new Set(items.map((item) => item.itemId));
  const withCopies = [...items, ...placed.filter((id) => !known.has(id)).map((id) => draft({ isClip: true, parentId: board.itemId, tabId }, id))];
  const others = withCopies.filter((item) => item.parentId === board.itemId && !placed.includes(item.itemId)).toSorted((a, b) => a.orderNumber - b.orderNumber);
  const order = [...placed, ...others.map((item) => item.itemId)];
  const at = new Map(order.map((id, index) => [id, index]));
  const next = withCopies.map((item) => (at.has(item.itemId) ? { ...item, parentId: board.itemId, tabId, orderNumber: at.get(item.itemId)! } : item));
  await applyAndSend({ items: next, changed: order });
  if (tabId !== collections().currentTab) setCurrentTab(tabId);
  return placed;
}

export async function clipsToTab(ids: string[], tabId: string, copy: boolean): Promise<string[]> {
  const board = await ensureMovedPanel(tabId);
  return board ? clipsToBoard(ids, board, tabId, copy) : [];
}

export async function boardToOtherTab(boardId: string, tabId: string) {
  await applyAndSend(boardToTab(collections().clipItems, boardId, tabId));
  setCurrentTab(tabId);
}

export async function duplicateClip(clip: ClipItem): Promise<string | null> {
  const { currentCollectionId, currentTab } = collections();
  if (!clip.parentId || !currentTab) return null;
  const id = await createWithId("duplicate_item", { itemId: clip.itemId, collectionId: currentCollectionId ?? "", tabId: currentTab, boardId: clip.parentId });
  if (!id) return null;
  const moved = putFirst([...collections().clipItems, { ...clip, itemId: id }], id, clip.parentId, currentTab);
  setClipItems(moved.items);
  later(RENUMBER_MS, () => { void sendMoves(moved.items, moved.changed); setDashboard({ newClipId: id }); });
  return id;
}

export const renameItem = (itemId: string, name: string) => change("update_item_by_id", { updatedItem: { itemId, name } });
