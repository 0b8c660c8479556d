// Bringing a clip into sight: its tab becomes current, its details open and
// the card (which scrolls itself into view once drawn) gets a short highlight.
import { settings } from "../../state/settings";
import { collections, dashboard, setCurrentTab, setDashboard } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";

export const LOCATED_MARK_MS = 2000;

// The tab a clip shows on: the tab of its top board (clips keep the tab they
// were made on even after a move), else its own.
export function clipTabId(items: ClipItem[], itemId: string): string | null {
  const byId = new Map(items.map((item) => [item.itemId, item]));
  let item = byId.get(itemId);
  const start = item;
  const seen = new Set<string>();
  while (item?.parentId && !seen.has(item.itemId)) {
    seen.add(item.itemId);
    const parent = byId.get(item.parentId);
    if (!parent) break;
    item = parent;
  }
  return (item?.isBoard ? item.tabId : null) ?? start?.tabId ?? null;
}

let markTimer: ReturnType<typeof setTimeout> | undefined;

// `knownTabId`: where the caller saw the clip, for a dashboard not loaded yet.
export function locateClip(itemId: string, knownTabId?: string): boolean {
  const { clipItems, currentTab } = collections();
  const tabId = clipTabId(clipItems, itemId) ?? knownTabId ?? null;
  if (!tabId) return false;
  if (tabId !== currentTab) setCurrentTab(tabId);
  const open = dashboard().openClipIds;
  const multiple = settings().isMultipleClipsOpenEnabled;
  setDashboard({ expandedBoardId: null, locatedClipId: itemId, openClipIds: open.includes(itemId) ? open : multiple ? [...open, itemId] : [itemId] });
  clearTimeout(markTimer);
  markTimer = setTimeout(() => { if (dashboard().locatedClipId === itemId) setDashboard({ locatedClipId: null }); }, LOCATED_MARK_MS);
  return true;
}
