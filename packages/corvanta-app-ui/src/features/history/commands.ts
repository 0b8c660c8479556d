// The history's changing commands with their after-effects: invalidation,
// the search caches, the quick-paste window and the tray menu.
import { call, emit, type CommandArgs, type CommandName } from "../../bridge";
import { runMutation } from "../../bridge/queries";
import { queryClient } from "../../state/query_client";
import { pageKind } from "../../bridge/page_kind";
import { settings } from "../../state/settings";
import { trackDaily } from "../analytics";
import type { HistoryEntry } from "../../entities/history/entries";
import { FIND } from "../../entities/history/queries";
import { removeFromShownClipboardHistory } from "../../entities/history/store";

// The search command lives with the queries, so that reading the history
// does not load the changing commands.
export { FIND };

export function rebuildTrayMenu() {
  call("build_system_menu").catch((error: unknown) => console.error("Failed to rebuild the tray menu:", error));
}

export function update<K extends CommandName>(name: K, args: CommandArgs<K>, alsoSearch = false): Promise<boolean> {
  return runMutation(queryClient, name, args, { errorText: "update clipboard error", alsoInvalidates: alsoSearch ? [FIND] : [] });
}

// Removes the ids from every cached search result and refetches those that
// were fetching or hold a result while automatic update is on.
async function patchSearches(ids: string[]) {
  const gone = new Set(ids);
  for (const query of queryClient.getQueryCache().findAll({ queryKey: [FIND] })) {
    const wasFetching = query.state.fetchStatus === "fetching";
    if (wasFetching) await queryClient.cancelQueries({ queryKey: query.queryKey });
    queryClient.setQueryData<HistoryEntry[]>(query.queryKey, (data) => data?.filter((entry) => !gone.has(entry.historyId)));
    const hasResult = query.state.data !== undefined;
    if (wasFetching || (hasResult && settings().isHistoryAutoUpdateOnCaputureEnabled)) {
      queryClient.refetchQueries({ queryKey: query.queryKey, exact: true })
        .catch((error: unknown) => console.error("refresh found history error", error));
    }
  }
}

export async function deleteHistory(ids: string[]): Promise<boolean> {
  const historyIds = [...new Set(ids.map((id) => id.replace(/::pinned$/, "")))];
  if (historyIds.length === 0) return false;
  const ok = await runMutation(queryClient, "delete_clipboard_history_by_ids", { historyIds }, { errorText: "delete clipboard error" });
  if (!ok) return false;
  await patchSearches(historyIds);
  removeFromShownClipboardHistory(historyIds);
  if (pageKind() !== "quickpaste") {
    void emit("update-history-items-quickpaste", { historyIds, isAutoUpdateEnabled: settings().isHistoryAutoUpdateOnCaputureEnabled })
      .catch((error: unknown) => console.error("Failed to tell the quick-paste window:", error));
  }
  rebuildTrayMenu();
  return true;
}

export const pinHistory = (historyIds: string[], isPinned: boolean) =>
  update("update_pinned_clipboard_history_by_ids", { historyIds, isPinned }, true);

export const unpinAll = () => update("unpin_all_clipboard_history_items", {} as CommandArgs<"unpin_all_clipboard_history_items">);

export const movePinned = (historyId: string, up: boolean) =>
  update("move_pinned_item_up_down", up ? { historyId, moveUp: true } : { historyId, moveDown: true });

export const updateEntry = (historyId: string, changes: CommandArgs<"update_clipboard_history_by_id">["updatedData"]) =>
  update("update_clipboard_history_by_id", { historyId, updatedData: { historyId, ...changes } }, true);

// A star that was stored counts as a use, once a day like a clip's.
export async function starEntry(historyId: string, starred: boolean): Promise<boolean> {
  const done = await updateEntry(historyId, { isFavorite: starred });
  if (done && starred) trackDaily("History Starred", "history_starred");
  return done;
}
