// The back-end calls of the editors. A write that answers anything but "ok"
// counts as failed (logged); the clip and menu lists are refreshed after
// every write so both screens show the stored item.
import { invoke } from "../../bridge/invoke";
import { queryClient } from "../../app/query_client";

export const ITEM_LISTS = ["get_active_collection_with_clips", "get_active_collection_with_menu_items"] as const;

export function refreshItems() {
  for (const list of ITEM_LISTS) void queryClient.invalidateQueries({ queryKey: [list] });
}

export async function write(command: string, args: Record<string, unknown>): Promise<boolean> {
  try {
    const answer = await invoke(command, args);
    if (answer === "ok") return true;
    console.error(`${command} error`, answer);
  } catch (error) {
    console.error(`${command} error`, error);
  } finally {
    refreshItems();
  }
  return false;
}

// A command that answers the new item's id; null when it failed.
export async function create(command: string, args: Record<string, unknown>): Promise<string | null> {
  try {
    return await invoke<string>(command, args);
  } catch (error) {
    console.error(`${command} error`, error);
    return null;
  } finally {
    refreshItems();
  }
}

export function updateItem(itemId: string, fields: Record<string, unknown>): Promise<boolean> {
  return write("update_item_by_id", { updatedItem: { itemId, ...fields } });
}

export interface ActiveClips {
  collection: { collectionId: string };
  clips: { itemId: string }[];
}

// The clips of the selected collection, shared with the dashboard's query.
export function activeClips(): Promise<ActiveClips | null> {
  return queryClient.fetchQuery({ queryKey: ["get_active_collection_with_clips"], queryFn: () => invoke<ActiveClips | null>("get_active_collection_with_clips") });
}

export async function activeCollectionId(): Promise<string | null> {
  return (await activeClips().catch(() => null))?.collection.collectionId ?? null;
}

export { invoke };
