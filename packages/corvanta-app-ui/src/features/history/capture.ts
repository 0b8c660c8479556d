// What a page does when a capture arrives: clear the copy and paste
// highlights, bring the history's head up to date, scroll up and trim the
// cached list. The back end rebuilds the tray menu itself after a capture,
// so a page in the tray is not needed (nor woken) for it.
import type { InfiniteData } from "@tanstack/react-query";
import { clipboardHistoryStore, scrollToTopHistoryList } from "../../entities/history/store";
import { pageStore } from "../../state/page_state";
import { invalidateCommand, queryClient } from "../../state/query_client";

export const CAPTURE_EVENT = "clipboard://clipboard-monitor/update";
export const CLIPS_EVENT = "clips://clips-monitor/update";

const HIGHLIGHT_MS = 600;
const SCROLL_MS = 100;
const TRIM_MS = 1000;

// Pages after the first that came back empty mark the end of a short
// history; they hold nothing, so the first page is still the whole list.
export function holdsOnlyFirstPage(pages: unknown[][]): boolean {
  return pages.length > 0 && pages.slice(1).every((page) => page.length === 0);
}

// Keeps only the first page of every cached paged history list. Empty
// pages behind it hold nothing to free and are left alone. A list with
// nothing to drop is not written at all: writing it back unchanged would
// still count as new data (its observers told, its stale mark cleared),
// once per page after every capture.
export function trimHistoryPages() {
  for (const [key, data] of queryClient.getQueriesData<InfiniteData<unknown[]>>({ queryKey: ["get_clipboard_history"] })) {
    if (data && Array.isArray(data.pages) && !holdsOnlyFirstPage(data.pages))
      queryClient.setQueryData<InfiniteData<unknown[]>>(key, { pages: data.pages.slice(0, 1), pageParams: data.pageParams.slice(0, 1) });
  }
}

// A hidden page only marks its lists stale: they are fetched again when it
// shows (the query client refetches stale lists when the page becomes
// visible), so copies made while the windows sit in the tray cost it nothing.
function pageHidden() {
  return typeof document !== "undefined" && document.visibilityState === "hidden";
}

export function onCapture(payload: unknown, options: { quickPaste: boolean }) {
  if (payload !== "clipboard update") return;
  const marks = clipboardHistoryStore.getState();
  if (marks.copiedItem) setTimeout(() => clipboardHistoryStore.setState({ copiedItem: "" }), HIGHLIGHT_MS);
  if (marks.pastedItem) setTimeout(() => clipboardHistoryStore.setState({ pastedItem: "" }), HIGHLIGHT_MS);
  if (pageHidden()) {
    trimHistoryPages();
    void queryClient.invalidateQueries({ queryKey: ["get_clipboard_history"], refetchType: "none" });
    void queryClient.invalidateQueries({ queryKey: ["get_clipboard_history_pinned"], refetchType: "none" });
    return;
  }
  // The history screen has loaded this already; the page's start does not carry it.
  import("./head")
    .then((head) => head.refreshHistoryHead())
    .catch((error: unknown) => console.error("Failed to update the history:", error));
  const keyboardActive = () => options.quickPaste && pageStore.getState().isKeyboardSelectionActive;
  setTimeout(() => keyboardActive() || scrollToTopHistoryList(), SCROLL_MS);
  setTimeout(() => keyboardActive() || trimHistoryPages(), TRIM_MS);
}

export function onClipsUpdate(payload: unknown) {
  if (payload === "update") void invalidateCommand("get_active_collection_with_clips");
}
