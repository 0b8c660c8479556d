// The dashboard's changing commands: each marks the clips query stale when
// it answers "ok"; anything else is only logged.
import { queryClient } from "../../state/query_client";
import { call, type CommandArgs, type CommandName } from "../../bridge/commands";
import { runMutation } from "../../bridge/queries";
import { toMoveData } from "./moves";
import { collections, dashboard, patchClipItem, setDashboard } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";
import { clipUsed } from "../../state/page_subscriptions";
import { nextFrame } from "../../entities/clips/actions";

export const CLIPS_QUERY = "get_active_collection_with_clips";

export function change<K extends CommandName>(name: K, args: CommandArgs<K>, beforeRefresh?: () => unknown): Promise<boolean> {
  return runMutation(queryClient, name, args, { alsoInvalidates: [CLIPS_QUERY], beforeRefresh });
}

export const refetchClips = () => queryClient.invalidateQueries({ queryKey: [CLIPS_QUERY] });

let lastFailure = "";
// The text of the last creation that answered no id.
export const lastCreateFailure = () => lastFailure;

// Commands that answer a new id: null (logged) when none came.
export async function createWithId<K extends "create_item" | "create_tab" | "duplicate_item">(name: K, args: CommandArgs<K>): Promise<string | null> {
  try {
    const id = await (call as (name: K, args: CommandArgs<K>) => Promise<string>)(name, args);
    if (typeof id !== "string" || id === "" || id.includes(" ")) throw id;
    void refetchClips();
    if (name === "create_item" && (args as CommandArgs<"create_item">).item.isClip) clipUsed.emit("Clip Created");
    return id;
  } catch (error) {
    console.error(`${name} error`, error);
    lastFailure = String(error);
    return null;
  }
}

export function sendMoves(items: ClipItem[], ids: string[]): Promise<boolean> {
  const collectionId = collections().currentCollectionId;
  if (!collectionId || ids.length === 0) return Promise.resolve(true);
  return change("update_moved_clips_in_collection", { updatedMoveClips: toMoveData(items, ids, collectionId) });
}

export async function updateItem(itemId: string, fields: Omit<CommandArgs<"update_item_by_id">["updatedItem"], "itemId">): Promise<boolean> {
  // Stored: drawn at once, and the fresh list (2 MB at 2,000 clips) asked
  // for only after that frame, so that its answer cannot hold the frame up.
  const done = await change("update_item_by_id", { updatedItem: { ...fields, itemId } }, async () => {
    patchClipItem(itemId, fields);
    await nextFrame();
  });
  if (done && fields.isFavorite === true) clipUsed.emit("Clip Starred");
  return done;
}

export const updateTab = (tabId: string, fields: Omit<CommandArgs<"update_tab">["updatedTab"], "tabId">) =>
  change("update_tab", { updatedTab: { ...fields, tabId } });

export async function deleteItem(itemId: string): Promise<boolean> {
  const collectionId = collections().currentCollectionId ?? "";
  const done = await change("delete_item_by_id", { itemId, collectionId });
  if (done && (dashboard().newBoardId === itemId || dashboard().newClipId === itemId)) setDashboard({ newBoardId: null, newClipId: null });
  return done;
}

export const pinClips = (itemIds: string[], isPinned: boolean) => change("update_pinned_items_by_ids", { itemIds, isPinned });
