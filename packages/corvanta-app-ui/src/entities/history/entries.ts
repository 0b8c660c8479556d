// The history entry as the page keeps it, and the pure list rules.
import type { ClipboardHistoryWithLinkMetadata } from "../../bridge";
import { hasEmojiCharacter, parseLinks } from "./display";

export interface HistoryEntry extends ClipboardHistoryWithLinkMetadata {
  arrLinks: string[];
  timeAgo?: string;
  timeAgoShort?: string;
  showTimeAgo?: boolean;
}

export function toEntry(record: ClipboardHistoryWithLinkMetadata): HistoryEntry {
  return {
    ...record,
    arrLinks: parseLinks(record.links),
    hasEmoji: Boolean(record.hasEmoji && hasEmojiCharacter(record.value ?? "")),
  };
}

// Held-back entries other than the top shown one and newer than it.
export function heldBackCount(held: HistoryEntry[], top: HistoryEntry | undefined): number {
  if (!top) return held.length;
  return held.filter((entry) => entry.historyId !== top.historyId && entry.updatedAt > top.updatedAt).length;
}

export interface Lists {
  clipboardHistory: HistoryEntry[];
  newClipboardHistory: HistoryEntry[];
  newClipboardHistoryCount: number;
  foundClipboardHistory: HistoryEntry[];
}

// Drops deleted ids from the shown and held-back lists; the count loses the
// deleted ones among the first `count` held-back entries.
export function withoutIds(lists: Lists, ids: string[]): Partial<Lists> {
  const gone = new Set(ids);
  const counted = lists.newClipboardHistory.slice(0, lists.newClipboardHistoryCount).filter((entry) => gone.has(entry.historyId)).length;
  return {
    clipboardHistory: lists.clipboardHistory.filter((entry) => !gone.has(entry.historyId)),
    newClipboardHistory: lists.newClipboardHistory.filter((entry) => !gone.has(entry.historyId)),
    newClipboardHistoryCount: Math.max(0, lists.newClipboardHistoryCount - counted),
    foundClipboardHistory: lists.foundClipboardHistory.filter((entry) => !gone.has(entry.historyId)),
  };
}

// Rows of an older page that qualify: not shown yet and not newer than the last shown.
export function olderRows(page: HistoryEntry[], shown: Set<string>, last: HistoryEntry): HistoryEntry[] {
  return page.filter((row) => !shown.has(row.historyId) && row.updatedAt <= last.updatedAt);
}

export const OLDER_LIMIT = 100;

// Finds the entries older than the shown list while it is frozen.
export async function loadOlder(
  shownList: () => HistoryEntry[],
  fetchPage: (limit: number, offset: number) => Promise<HistoryEntry[]>,
): Promise<HistoryEntry[] | null> {
  const start = shownList();
  const last = start[start.length - 1];
  if (!last) return null;
  const shown = new Set(start.map((entry) => entry.historyId));
  let offset = Math.max(0, start.length - 50);
  for (let round = 0; ; round++) {
    const page = await fetchPage(OLDER_LIMIT, offset);
    if (shownList() !== start) return null;
    if (round === 0 && offset > 0 && (page.length === 0 || olderRows(page.slice(0, 1), shown, last).length > 0)) {
      offset = Math.max(0, offset - OLDER_LIMIT);
      continue;
    }
    const found = olderRows(page, shown, last);
    if (found.length > 0) return found;
    if (page.length < OLDER_LIMIT) return null;
    offset += page.length;
  }
}
