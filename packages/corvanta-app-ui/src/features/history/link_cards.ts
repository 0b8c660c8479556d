// Link cards: generated once per entry, never for e-mail addresses or entries
// that refuse them; a failure is remembered for the page's life.
import { call, type LinkMetadata } from "../../bridge";
import { queryClient } from "../../state/query_client";
import { settings } from "../../state/settings";
import { FIND, updateEntry } from "./commands";
import { isEmailAddress, parseOptions } from "../../entities/history/display";
import type { HistoryEntry } from "../../entities/history/entries";
import { historyState, setHistoryState } from "../../entities/history/store";

export async function generateLinkMetaData(historyId: string, url: string, isPreviewOnly = false): Promise<LinkMetadata | null> {
  const preview = await call("fetch_link_metadata", { historyId, url, isPreviewOnly });
  if (!url.endsWith(".mp3")) return preview;
  return call("fetch_link_track_metadata", { previewMetadata: preview, isPreviewOnly, historyId: String(historyId), url });
}

export async function removeLinkMetaData(historyId: string) {
  try {
    const entry = historyState().clipboardHistory.find((candidate) => candidate.historyId === historyId);
    const options = { ...parseOptions(entry?.historyOptions), noLinkCard: true };
    await updateEntry(historyId, { historyOptions: JSON.stringify(options) });
    await call("delete_link_metadata", { historyId });
  } catch (error) {
    console.error(`Error removing link metadata for historyId ${historyId}:`, error);
  }
}

export function wantsLinkCard(entry: HistoryEntry, state = historyState()): boolean {
  if (!entry.isLink || (entry.linkMetadata?.linkTitle && entry.linkMetadata?.linkDomain)) return false;
  const value = entry.value ?? "";
  if (!value || isEmailAddress(value) || !settings().isAutoGenerateLinkCardsEnabled) return false;
  if (state.linkErrors.includes(entry.historyId) || state.linkInProgress.includes(entry.historyId)) return false;
  return parseOptions(entry.historyOptions).noLinkCard !== true;
}

export async function autoGenerateLinkCard(entry: HistoryEntry) {
  if (!wantsLinkCard(entry)) return;
  const id = entry.historyId;
  setHistoryState({ linkInProgress: [...historyState().linkInProgress, id] });
  try {
    await generateLinkMetaData(id, entry.value ?? "");
    void queryClient.invalidateQueries({ queryKey: ["get_clipboard_history"] });
    void queryClient.refetchQueries({ queryKey: [FIND], type: "active" });
  } catch {
    setHistoryState({ linkErrors: [...historyState().linkErrors, id] });
  } finally {
    setHistoryState({ linkInProgress: historyState().linkInProgress.filter((other) => other !== id) });
  }
}
