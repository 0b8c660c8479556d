// Typed queries and mutations of the back-end commands. A command's query key
// is [name, args]; a mutation that answers "ok" marks stale the queries of the
// commands its row lists, by name.
import { useMutation, useQuery, type QueryClient, type UseQueryOptions } from "@tanstack/react-query";
import { activeCollectionWithClips } from "./clip_rows";
import { callCommand, type CommandArgs, type CommandName, type CommandResult } from "./commands";

const HISTORY_LISTS = ["get_clipboard_history", "get_clipboard_history_pinned"] as const;
// The clip dashboard's and the menu editor's lists.
const ITEM_LISTS = ["get_active_collection_with_clips", "get_active_collection_with_menu_items"] as const;

// What each changing command makes stale when it answers "ok".
export const INVALIDATES: Partial<Record<CommandName, readonly CommandName[]>> = {
  delete_clipboard_history_by_ids: HISTORY_LISTS,
  update_pinned_clipboard_history_by_ids: HISTORY_LISTS,
  unpin_all_clipboard_history_items: HISTORY_LISTS,
  update_clipboard_history_by_id: HISTORY_LISTS,
  move_pinned_item_up_down: ["get_clipboard_history_pinned"],
  clear_recent_clipboard_history: HISTORY_LISTS,
  clear_clipboard_history_older_than: HISTORY_LISTS,
  create_item: ITEM_LISTS,
  update_item_by_id: ITEM_LISTS,
  update_pinned_items_by_ids: ITEM_LISTS,
  delete_item_by_id: ITEM_LISTS,
  delete_image_by_item_by_id: ITEM_LISTS,
  upload_image_file_to_item_id: ITEM_LISTS,
  duplicate_menu_item: ITEM_LISTS,
  link_clip_to_menu_item: ITEM_LISTS,
  copy_link_metadata_to_new_item_id: ITEM_LISTS,
  update_menu_item_by_id: ITEM_LISTS,
  update_menu_items_by_ids: ITEM_LISTS,
  delete_menu_item_by_id: ITEM_LISTS,
  delete_menu_items_by_ids: ITEM_LISTS,
  update_moved_menu_items_in_collection: ITEM_LISTS,
};

// Marks stale what the command's row lists, each list once: marking a list
// stale again cancels the refetch the first mark started and starts another,
// so the list (2 MB at 2,000 clips) would be built and sent twice.
export function invalidateAfter(client: QueryClient, name: CommandName, also: readonly CommandName[] = []) {
  for (const stale of new Set([...(INVALIDATES[name] ?? []), ...also])) void client.invalidateQueries({ queryKey: [stale] });
}

export function commandKey<K extends CommandName>(name: K, args?: CommandArgs<K>): readonly unknown[] {
  return args === undefined ? [name] : [name, args];
}

const run = callCommand;

// Lists the pages ask for in another form that answers the same value.
const FETCHED_AS: Partial<Record<CommandName, () => Promise<unknown>>> = {
  get_active_collection_with_clips: activeCollectionWithClips,
};

// Answers that change only through this page's own commands, each of which
// marks them stale: until then a screen that mounts, or the window showing
// again, reads the cached answer instead of asking again (the title bar and
// the dashboard both show the collections from the page's first frame on).
const CHANGED_BY_PAGE_ONLY: ReadonlySet<CommandName> = new Set<CommandName>(["get_collections"]);

// The key, the fetch and the freshness of a command's query, the same for
// every screen that reads it, so that they share one cached answer.
export function commandQuery<K extends CommandName>(name: K, args?: CommandArgs<K>) {
  return {
    queryKey: commandKey(name, args),
    queryFn: () => (FETCHED_AS[name]?.() ?? run(name, args)) as Promise<CommandResult<K>>,
    ...(CHANGED_BY_PAGE_ONLY.has(name) ? { staleTime: Infinity } : {}),
  };
}

export function useCommandQuery<K extends CommandName>(
  name: K, args?: CommandArgs<K>,
  options: Omit<UseQueryOptions<CommandResult<K>, unknown, CommandResult<K>, readonly unknown[]>, "queryKey" | "queryFn"> = {},
) {
  return useQuery({ ...commandQuery(name, args), ...options });
}

export interface MutationExtras {
  // More commands to mark stale beside the row's own (e.g. the search).
  alsoInvalidates?: readonly CommandName[];
  // Written to the console with the answer when it is not "ok".
  errorText?: string;
  // Runs on "ok" before anything is marked stale (e.g. drawing the change
  // first, so that the refetched list does not hold up that frame).
  beforeRefresh?: () => unknown;
}

// Runs a changing command outside React: answers whether it answered "ok".
export async function runMutation<K extends CommandName>(
  client: QueryClient, name: K, args: CommandArgs<K>, extras: MutationExtras = {},
): Promise<boolean> {
  try {
    const answer = await run(name, args);
    if (answer !== "ok") {
      console.error(extras.errorText ?? `${name} error`, answer);
      return false;
    }
  } catch (error) {
    console.error(extras.errorText ?? `${name} error`, error);
    return false;
  }
  await extras.beforeRefresh?.();
  invalidateAfter(client, name, extras.alsoInvalidates);
  return true;
}

export function useCommandMutation<K extends CommandName>(name: K, client: QueryClient, extras: MutationExtras = {}) {
  return useMutation({ mutationFn: (args: CommandArgs<K>) => runMutation(client, name, args, extras) });
}
