// Adding entries: what waits to become an entry (a clip's "Add to Menu", a
// history entry sent from either window, a text from the selected-text
// dialog), and making the entry where an add button stands.
import { queryClient } from "../../state/query_client";
import { commandKey } from "../../bridge/queries";
import { pageStore, usePage } from "../../state/page_state";
import { signalStore, useSignal } from "../../state/signal_store";
import { addNew, historyRecord, type HistoryRecord, type NewSource } from "./menu_ops";
import { endAdding, menuEditor, setMenuEditor, useMenuEditor } from "./menu_store";
import { addPlace, type MenuEntry } from "./tree";

export const RECENT_HISTORY_ARGS = { limit: 50, offset: 0 };

const recentHistory = () => (queryClient.getQueryData(commandKey("get_clipboard_history", RECENT_HISTORY_ARGS)) ?? []) as HistoryRecord[];

export function hasPendingSource(): boolean {
  return menuEditor().pendingClip !== null || Boolean(signalStore.getState().createMenuItemFromHistoryId)
    || pageStore.getState().pendingMenuText !== null;
}

export function useHasPendingSource(): boolean {
  const clip = useMenuEditor((state) => state.pendingClip !== null);
  const history = useSignal("createMenuItemFromHistoryId");
  const text = usePage((state) => state.pendingMenuText !== null);
  return clip || Boolean(history) || text;
}

// The waiting source, first a clip, then a history entry, then a text.
export async function pendingSource(): Promise<NewSource | null> {
  const { pendingClip } = menuEditor();
  if (pendingClip) return { kind: "clip", clip: pendingClip };
  const historyId = signalStore.getState().createMenuItemFromHistoryId;
  if (historyId) {
    const entry = await historyRecord(historyId, recentHistory());
    return entry ? { kind: "history", entry } : null;
  }
  const text = pageStore.getState().pendingMenuText;
  return text === null ? null : { kind: "type", type: "item", text };
}

// A new entry opens (menu items) and enters edit mode with its label field
// open, except separators and links to clips.
function showNew(itemId: string, source: NewSource) {
  if (source.kind === "clip") return setMenuEditor({ openIds: [...menuEditor().openIds, itemId] });
  if (source.kind === "type" && source.type === "separator") return;
  if (source.kind === "type" && source.type === "folder") return setMenuEditor({ labelEditId: itemId });
  setMenuEditor({ openIds: [...menuEditor().openIds, itemId], editId: itemId, labelEditId: itemId });
}

// Makes the entry from `source` (or what waits) at the add button below
// `anchorId` (above the first entry when null); adding ends either way.
export async function addAt(entries: MenuEntry[], anchorId: string | null, collectionId: string, source?: NewSource): Promise<string | null> {
  const chosen = source ?? (await pendingSource());
  if (!chosen) return null;
  const { parentId, index } = addPlace(entries, anchorId, new Set(menuEditor().openIds));
  const itemId = await addNew(entries, chosen, parentId, index, collectionId);
  endAdding();
  if (itemId) showNew(itemId, chosen);
  return itemId;
}
