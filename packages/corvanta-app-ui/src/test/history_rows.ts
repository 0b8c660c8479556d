// History entries for screen tests, and a layout size for jsdom, which lays
// nothing out.
import type { HistoryEntry } from "../entities/history/entries";

const NOW = Date.now();

// An entry captured as many seconds ago as its id's number.
export function historyRecord(historyId: string, value: string, extra: Partial<HistoryEntry> = {}): HistoryEntry {
  return {
    historyId, value, valuePreview: value, updatedAt: NOW - Number(historyId.replace(/\D/g, "")) * 1000, createdAt: 0, links: "[]",
    isText: true, linkMetadata: null, arrLinks: [], ...extra,
  } as HistoryEntry;
}

export function giveElementsASize(height: number, width: number) {
  Object.defineProperty(HTMLElement.prototype, "offsetHeight", { configurable: true, get: () => height });
  Object.defineProperty(HTMLElement.prototype, "offsetWidth", { configurable: true, get: () => width });
  Object.defineProperty(HTMLElement.prototype, "clientHeight", { configurable: true, get: () => height });
  Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, get: () => width });
}
