// The clips listing as the pages fetch it: asked in its compact form (the
// clips' keys once and a row of values per clip, a third of the text at
// thousands of clips) and given back as `get_active_collection_with_clips`
// answers it, key for key.
import { call } from "./commands";
import type { CollectionClipItem, CollectionWithClips } from "./records.generated";

export function clipsFromRows(keys: readonly string[], rows: readonly unknown[]): CollectionClipItem[] {
  return rows.map((row) => {
    const values = row as unknown[];
    const clip: Record<string, unknown> = {};
    for (let at = 0; at < keys.length; at++) clip[keys[at]] = values[at];
    return clip as unknown as CollectionClipItem;
  });
}

export async function activeCollectionWithClips(): Promise<CollectionWithClips | null> {
  const answer = await call("get_active_collection_clip_rows");
  if (!answer) return null;
  return { collection: answer.collection, tabs: answer.tabs, clips: clipsFromRows(answer.clipKeys, answer.clipRows) };
}
