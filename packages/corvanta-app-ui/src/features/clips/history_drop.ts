// History entries dragged onto the dashboard: the row carries its id under
// its own data type; a board turns the entries into clips, an edited clip
// takes the entry's value.
import { call } from "../../bridge/commands";
import { setSignal } from "../../state/signal_store";
import { historyState, setHistoryState } from "../history/store";
import type { HistoryEntry } from "../history/entries";
import { historyIdsToAdd } from "./clip_rules";
import { refetchClips } from "./commands";
import { createClip } from "./dashboard_ops";
import { setDashboard } from "./store";
import { carriesHistory, endHistoryDrag, HISTORY_DRAG_TYPE } from "./history_drag";
import type { ClipItem } from "./tree";

export { carriesHistory };
export const CLEAR_AFTER_MS = 300;

function entryOf(id: string): HistoryEntry | undefined {
  const state = historyState();
  return [...state.clipboardHistory, ...state.foundClipboardHistory].find((entry) => entry.historyId === id);
}

// One clip per entry (the selection plus the dragged one), in turn.
export async function dropHistoryOnBoard(event: React.DragEvent, board: ClipItem) {
  event.preventDefault();
  const dragged = event.dataTransfer.getData(HISTORY_DRAG_TYPE);
  endHistoryDrag();
  if (!dragged) return;
  const ids = historyIdsToAdd(dragged, historyState().selectedIds);
  setSignal("createClipHistoryItemIds", ids);
  let last: string | null = null;
  for (const id of ids) {
    const entry = entryOf(id);
    const source = { value: entry?.value ?? null, isImage: entry?.isImage ?? null, imageWidth: entry?.imageWidth ?? null,
      imageHeight: entry?.imageHeight ?? null, linkMetadata: entry?.linkMetadata ?? null, ...entry };
    last = (await createClip(board, "", source as never, id)) ?? last;
  }
  setTimeout(() => {
    setSignal("createClipHistoryItemIds", []);
    setHistoryState({ selectedIds: [] });
    if (last) setDashboard({ newClipId: last });
  }, CLEAR_AFTER_MS);
}

export async function dropHistoryOnClip(event: React.DragEvent, clip: ClipItem) {
  event.preventDefault();
  const historyId = event.dataTransfer.getData(HISTORY_DRAG_TYPE);
  endHistoryDrag();
  if (!historyId) return;
  try {
    if ((await call("update_item_value_by_history_id", { historyId, itemId: clip.itemId })) !== "ok") throw new Error("not ok");
    void refetchClips();
  } catch (error) {
    console.error("Failed to take the history value", error);
  }
}
