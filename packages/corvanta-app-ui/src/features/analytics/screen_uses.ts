// Counts the uses the screens announce (page_subscriptions) without the
// screens importing the statistics.
import { clipUsed, globalSearchUsed, tourCompleted, type ClipUse } from "../../state/page_subscriptions";
import { track, trackDaily } from "./track";

// Counted once a day under their bucket; the others each time.
const CLIP_BUCKETS: Partial<Record<ClipUse, string>> = { "Clip Copy": "clip_copy", "Clip Starred": "clip_starred", "Text Copy": "text_copy" };

export function countScreenUses(): Array<() => void> {
  return [
    clipUsed.subscribe((use) => {
      const bucket = CLIP_BUCKETS[use];
      if (bucket) trackDaily(use, bucket);
      else track(use);
    }),
    globalSearchUsed.subscribe(() => trackDaily("Search Used", "search_used")),
    tourCompleted.subscribe((tour) => track("Tour Completed", { props: { tour } })),
  ];
}
