// History entries turned into clips: dropped on a board (the browser's drag
// or the history list's held drag), or handed over with "Add to Board" /
// "Clip on Board" and placed with a click on a board's add zone. An edited
// clip takes a dropped entry's value instead.
import { queryClient } from "../../state/query_client";
import { call } from "../../bridge/commands";
import { settings } from "../../state/settings";
import { setSignal, signalStore } from "../../state/signal_store";
import { toEntry, type HistoryEntry } from "../../entities/history/entries";
import { historyState, setHistoryState } from "../../entities/history/store";
import { historyIdsToAdd, type HistorySource } from "./clip_rules";
import { createClip } from "./dashboard_ops";
import { collections, setDashboard } from "../../entities/clips/store";
import { carriesHistory, endHistoryDrag, HISTORY_DRAG_TYPE, historyIntoClip } from "../history";
import type { ClipItem } from "../../entities/clips/tree";

export { carriesHistory };
export const CLEAR_AFTER_MS = 300;
// Recent entries read when the page holds none of the handed-over ones (the
// main window in split view shows no history list of its own).
const RECENT_LIMIT = 100;

type Source = HistorySource & Record<string, unknown>;

function loadedEntries(): Map<string, HistoryEntry> {
  const state = historyState();
  const pinned = queryClient.getQueriesData<HistoryEntry[]>({ queryKey: ["get_clipboard_history_pinned"] }).flatMap(([, data]) => data ?? []);
  const all = [...state.clipboardHistory, ...state.newClipboardHistory, ...state.foundClipboardHistory, ...pinned];
  return new Map(all.map((entry) => [entry.historyId, entry]));
}

async function readRecent(into: Map<string, HistoryEntry>) {
  try {
    const [recent, pinned] = await Promise.all([call("get_clipboard_history", { limit: RECENT_LIMIT, offset: 0 }), call("get_clipboard_history_pinned")]);
    for (const record of [...recent, ...pinned]) if (!into.has(record.historyId)) into.set(record.historyId, toEntry(record));
  } catch (error) {
    console.error("Failed to read the history entries:", error);
  }
}

// Read by its id the entry comes without masking and without its link card:
// its text does not name the clip where masking may hide part of it.
async function readOne(historyId: string): Promise<Source | null> {
  try {
    const record = await call("get_clipboard_history_by_id", { historyId });
    if (!record) return null;
    const maySecret = Boolean(record.isMasked || record.hasMaskedWords || settings().isAutoMaskWordsListEnabled);
    return { ...record, value: maySecret ? null : record.value, linkMetadata: null };
  } catch (error) {
    console.error("Failed to read the history entry:", error);
    return null;
  }
}

// The entries of `ids` as this page knows them, read from the back end when not.
export async function historySources(ids: string[]): Promise<Map<string, Source>> {
  const known = loadedEntries();
  if (ids.some((id) => !known.has(id))) await readRecent(known);
  const found = new Map<string, Source>();
  for (const id of ids) {
    const entry = known.get(id) as Source | undefined;
    const source = entry ?? await readOne(id);
    if (source) found.set(id, source);
  }
  return found;
}

// One clip per entry on `board`, in turn; 300 ms after the last one the
// hand-over ends and the last new clip is marked as new. Answers its id.
export async function clipsFromHistory(board: ClipItem, ids: string[]): Promise<string | null> {
  if (ids.length === 0) return null;
  setSignal("createClipHistoryItemIds", ids);
  const sources = await historySources(ids);
  let last: string | null = null;
  for (const id of ids) {
    const source = sources.get(id);
    if (!source) continue;
    last = (await createClip(board, "", source, id)) ?? last;
  }
  setTimeout(() => {
    setSignal("createClipHistoryItemIds", []);
    if (signalStore.getState().hasDashboardItemCreate === "clip") setSignal("hasDashboardItemCreate", null);
    setHistoryState({ selectedIds: [] });
    if (last) setDashboard({ newClipId: last });
  }, CLEAR_AFTER_MS);
  return last;
}

// The held drag of the history list names the board by its id.
export function historyDroppedOnBoard(boardId: string, ids: string[]) {
  const board = collections().clipItems.find((item) => item.itemId === boardId && item.isBoard);
  if (board) void clipsFromHistory(board, ids);
}

export async function dropHistoryOnBoard(event: React.DragEvent, board: ClipItem) {
  event.preventDefault();
  const dragged = event.dataTransfer.getData(HISTORY_DRAG_TYPE);
  endHistoryDrag();
  if (!dragged) return;
  await clipsFromHistory(board, historyIdsToAdd(dragged, historyState().selectedIds));
}

export async function dropHistoryOnClip(event: React.DragEvent, clip: ClipItem) {
  event.preventDefault();
  const historyId = event.dataTransfer.getData(HISTORY_DRAG_TYPE);
  endHistoryDrag();
  if (historyId) await historyIntoClip(historyId, clip.itemId);
}
