// The clips listing asked as the main page starts, so that it (long at
// thousands of clips) is on its way while the views load. Only the
// dashboard's first listing takes it, and only while nothing newer is known:
// marking the listing stale (this page's own changes, the back end's clips
// event, another collection) or a listing read meanwhile by another screen
// (the clip editor starts from the stored item, never from this) drops it.
import type { QueryClient } from "@tanstack/react-query";
import { activeCollectionWithClips } from "../bridge/clip_rows";
import { commandQuery } from "../bridge/queries";
import type { CollectionWithClips } from "../bridge/records.generated";
import { queryClient } from "./query_client";

const LISTING = "get_active_collection_with_clips";

let early: Promise<CollectionWithClips | null> | null = null;

export function askClipsEarly(client: QueryClient = queryClient) {
  if (early || client.getQueryData(commandQuery(LISTING).queryKey) !== undefined) return;
  const answer = activeCollectionWithClips();
  // A failure is the dashboard's fetch to report.
  answer.catch(() => undefined);
  early = answer;
  // The listing's query is made now (with no observer, nothing fetches it)
  // so that marking it stale reaches it before any screen reads it.
  const cache = client.getQueryCache();
  const query = cache.build(client, client.defaultQueryOptions(commandQuery(LISTING)));
  const stop = cache.subscribe((event) => {
    if (event.query !== query) return;
    const newer = event.type === "removed"
      || (event.type === "updated" && (event.action.type === "invalidate" || event.action.type === "success"));
    if (!newer) return;
    if (early === answer) early = null;
    stop();
  });
}

// The dashboard's fetch of the listing: its first takes the early answer.
export function dashboardListing(): Promise<CollectionWithClips | null> {
  const answer = early ?? activeCollectionWithClips();
  early = null;
  return answer;
}
