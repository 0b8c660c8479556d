// The back-end calls of the editors. A write that answers anything but "ok"
// counts as failed (logged); whatever it answered, the queries its command's
// row lists (the clip and menu lists) are refreshed so both screens show the
// stored item.
import { queryClient } from "../../state/query_client";
import { call, callCommand, type CommandArgs, type CommandName, type CommandResult } from "../../bridge/commands";
import { commandQuery, invalidateAfter } from "../../bridge/queries";

export const ITEM_LISTS = ["get_active_collection_with_clips", "get_active_collection_with_menu_items"] as const;

export function refreshItems() {
  for (const list of ITEM_LISTS) void queryClient.invalidateQueries({ queryKey: [list] });
}

export async function write<K extends CommandName>(command: K, args: CommandArgs<K>): Promise<boolean> {
  try {
    const answer = await callCommand(command, args);
    if (answer === "ok") return true;
    console.error(`${command} error`, answer);
  } catch (error) {
    console.error(`${command} error`, error);
  } finally {
    invalidateAfter(queryClient, command);
  }
  return false;
}

// The commands that answer a new item's id.
type IdCommand = { [K in CommandName]: CommandResult<K> extends string ? K : never }[CommandName];

// A command that answers the new item's id; null when it failed.
export async function create<K extends IdCommand>(command: K, args: CommandArgs<K>): Promise<string | null> {
  try {
    return (await callCommand(command, args)) as string;
  } catch (error) {
    console.error(`${command} error`, error);
    return null;
  } finally {
    invalidateAfter(queryClient, command);
  }
}

// Gives a new item the link card of another; the lists refresh either way.
export async function copyLinkCard(metadataId: string, itemId: string): Promise<void> {
  try {
    await call("copy_link_metadata_to_new_item_id", { metadataId, itemId });
  } catch (error) {
    console.error("copy_link_metadata_to_new_item_id error", error);
  } finally {
    invalidateAfter(queryClient, "copy_link_metadata_to_new_item_id");
  }
}

export function updateItem(itemId: string, fields: Omit<CommandArgs<"update_item_by_id">["updatedItem"], "itemId">): Promise<boolean> {
  return write("update_item_by_id", { updatedItem: { ...fields, itemId } });
}

export interface ActiveClips {
  collection: { collectionId: string };
  clips: { itemId: string }[];
}

// The clips of the selected collection, shared with the dashboard's query.
export function activeClips(): Promise<ActiveClips | null> {
  return queryClient.fetchQuery(commandQuery("get_active_collection_with_clips"));
}

export async function activeCollectionId(): Promise<string | null> {
  return (await activeClips().catch(() => null))?.collection.collectionId ?? null;
}
