// The collection commands with the queries each refreshes.
import { call } from "../../../bridge";
import { queryClient } from "../../../state/query_client";
import { clipUsed } from "../../../state/page_subscriptions";
import { rebuildTrayMenu } from "../../../state/settings";

const ACTIVE = ["get_active_collection_with_clips", "get_active_collection_with_menu_items"];

function refresh(names: readonly string[]) {
  for (const name of names) void queryClient.invalidateQueries({ queryKey: [name] });
}

async function run(what: string, send: () => Promise<unknown>, stale: readonly string[]): Promise<boolean> {
  try {
    const answer = await send();
    if (answer !== "ok" && answer !== null && answer !== undefined) {
      console.error(`${what} error`, answer);
      return false;
    }
    refresh(["get_collections", ...stale]);
    return true;
  } catch (error) {
    console.error(`${what} error`, error);
    return false;
  }
}

export async function createCollection(title: string, description: string, addDefaultMenuTabBoard: boolean) {
  const created = await run("create collection", () => call("create_collection", {
    addDefaultMenuTabBoard, createCollection: { title: title.trim(), isSelected: false, description },
  }), []);
  if (created) clipUsed.emit("Collection Created");
  return created;
}

export function updateCollection(updatedCollection: { collectionId: string; title?: string; isEnabled: boolean; description?: string }) {
  return run("update collection", () => call("update_collection_by_id", { updatedCollection }), []);
}

export async function selectCollection(collectionId: string) {
  const done = await run("select collection", () => call("select_collection_by_id", { selectCollection: { collectionId } }), ACTIVE);
  if (done) rebuildTrayMenu();
  return done;
}

export function deleteCollection(collectionId: string, deleteAllItemsInCollection: boolean) {
  return run("delete collection", () => call("delete_collection_by_id", { deleteCollection: { collectionId, deleteAllItemsInCollection } }), ACTIVE);
}
