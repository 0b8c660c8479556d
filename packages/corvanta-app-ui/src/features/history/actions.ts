// What a user does with one entry or a series: copy, paste with a countdown,
// sequences, special copy and paste, saving, and clearing the history.
import { call } from "../../bridge";
import { askQuestion, showMessage } from "../../bridge/dialogs";
import { queryClient } from "../../state/query_client";
import { plainSetters, settings } from "../../state/settings";
import { type ClearEntry, clearCommand, confirmation, secondConfirmation } from "./clearing";
import { FIND, rebuildTrayMenu } from "./commands";
import { clearSearch, historyState, setHistoryState } from "../../entities/history/store";
import { conversionErrorText } from "./catalogue";
import { trackDaily } from "../analytics";
import { plainText } from "../../i18n/plain_text";
import type { TextKey } from "../../i18n/Text";

// The transforms (and their HTML sanitiser) load on first use.
const runTransform = async (...args: Parameters<typeof import("./transforms").runTransform>) =>
  (await import("./transforms")).runTransform(...args);

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));
const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(null)));

// Delay before the copy command, and after a paste before it counts as done.
export const PANEL_ACTION_MS = 800;

type Done = () => void;

const leaveSelection = (id: string) =>
  setHistoryState({ selectedIds: historyState().selectedIds.filter((other) => other !== id) });

export async function copyEntry(id: string, delayMs = PANEL_ACTION_MS, done?: Done): Promise<boolean> {
  if (historyState().copiedItem) return false;
  setHistoryState({ copiedItem: id });
  leaveSelection(id);
  await sleep(delayMs);
  try {
    const answer = await call("copy_history_item", { historyId: id });
    if (answer !== "ok") throw answer;
    trackDaily("History Copy", "history_copy");
    await nextFrame();
    setHistoryState({ copiedItem: "" });
    done?.();
    return true;
  } catch (error) {
    setHistoryState({ copiedItem: "" });
    console.error("Failed to copy history item", error);
    return false;
  }
}

// Counts down on the page; the back end pastes at once.
async function countDown(seconds: number, key: "pastingCountDown" | "specialPastingCountDown") {
  for (let left = seconds; left > 0; left--) {
    setHistoryState({ [key]: left });
    await sleep(1000);
  }
  setHistoryState({ [key]: 0 });
}

// With no "Pasted" capture to clear the mark (capture off, same text
// skipped, excluded application), it clears itself 2 seconds after the "ok".
export const PASTED_FALLBACK_MS = 2000;

export async function pasteEntry(id: string, delay = settings().copyPasteDelay, finishMs = PANEL_ACTION_MS, done?: Done): Promise<boolean> {
  setHistoryState({ pastedItem: id });
  leaveSelection(id);
  await countDown(delay, "pastingCountDown");
  try {
    const answer = await call("copy_paste_history_item", { historyId: id, delay: 0 });
    if (answer !== "ok") throw answer;
  } catch (error) {
    setHistoryState({ pastedItem: "", pastingCountDown: 0 });
    console.error("Failed to copy history item", error);
    return false;
  }
  setTimeout(() => { if (historyState().pastedItem === id) setHistoryState({ pastedItem: "" }); }, PASTED_FALLBACK_MS);
  await sleep(finishMs);
  await nextFrame();
  done?.();
  return true;
}

function ordered(ids: string[]): string[] {
  return settings().copyPasteSequenceIsReversOrder ? ids.toReversed() : ids;
}

export async function copySequence(ids: string[]) {
  for (const id of ordered(ids)) {
    void copyEntry(id, 0);
    await sleep(settings().copyPasteSequencePinnedDelay * 1000);
  }
}

export async function pasteSequence(ids: string[]) {
  for (const id of ordered(ids)) {
    if (!(await pasteEntry(id, settings().copyPasteSequencePinnedDelay, 0))) return;
  }
}

async function convert(text: string, conversionType: string): Promise<string> {
  try {
    return await call("format_convert", { text, conversionType });
  } catch (error) {
    console.error(`Format conversion failed for ${conversionType}:`, error);
    showMessage(conversionErrorText(error), plainText("contextMenus", "Format Conversion Error"), "error")
      .catch((dialogError: unknown) => console.error("Failed to show error dialog:", dialogError));
    throw error;
  }
}

const finishSpecial = () => setHistoryState({ specialDoneCount: historyState().specialDoneCount + 1 });

export async function specialCopy(historyId: string, value: string | null | undefined, transformId: string) {
  if (!value || !historyId) return console.error("No value or historyId to copy");
  setHistoryState({ specialCopiedItem: historyId });
  let text: string;
  try {
    text = await runTransform(transformId, value, convert);
  } catch (error) {
    setHistoryState({ specialCopiedItem: "" });
    console.error("Failed to special copy - transformation error:", error);
    throw error;
  }
  await sleep(PANEL_ACTION_MS);
  try {
    if ((await call("copy_text", { text })) !== "ok") throw new Error("not ok");
    await nextFrame();
    setHistoryState({ specialCopiedItem: "" });
    finishSpecial();
  } catch {
    setHistoryState({ specialCopiedItem: "" });
    console.error("Failed to copy transformed text");
  }
}

export async function specialPaste(historyId: string, value: string | null | undefined, transformId: string, delay = settings().copyPasteDelay) {
  if (!value || !historyId) return console.error("No value or historyId to paste");
  setHistoryState({ specialPastedItem: historyId });
  const clear = () => setHistoryState({ specialPastedItem: "", specialPastingCountDown: 0 });
  let text: string;
  try {
    text = await runTransform(transformId, value, convert);
  } catch (error) {
    clear();
    console.error("Failed to special paste - transformation error:", error);
    throw error;
  }
  await countDown(delay, "specialPastingCountDown");
  try {
    if ((await call("copy_paste", { text, delay: 0 })) !== "ok") throw new Error("not ok");
    await sleep(PANEL_ACTION_MS);
    await nextFrame();
    clear();
    finishSpecial();
  } catch {
    clear();
    console.error("Failed to paste transformed text");
  }
}

export type SaveKind = "image" | "mp3" | "text";
const SAVE_ERRORS: Record<SaveKind, TextKey<"dashboard">> = { image: "Cant save image file", mp3: "Cant save file", text: "Cant save to file" };
export const SAVED_MARK_MS = 1600;

export async function saveToFile(historyId: string, kind: SaveKind) {
  const args = kind === "image" ? { historyId, asImage: true } : kind === "mp3" ? { historyId, asMp3: true } : { historyId };
  let answer: unknown;
  try {
    answer = await call("save_to_file_history_item", args);
  } catch (error) {
    answer = error;
  }
  if (answer === "saved") {
    setHistoryState({ savedItem: historyId });
    setTimeout(() => historyState().savedItem === historyId && setHistoryState({ savedItem: "" }), SAVED_MARK_MS);
    return;
  }
  if (answer === "cancel") return;
  if (kind === "image") console.error("Failed to save image file", answer);
  if (kind === "mp3") console.error("Failed to save file", answer);
  const problem = plainText("dashboard", SAVE_ERRORS[kind]);
  void showMessage(plainText("dashboard", "Something went wrong! {{problem}} Please try again.", { problem }), plainText("dashboard", "Error"), "error").catch(() => {});
}

export async function setPasteDelayAndPaste(id: string, seconds: number) {
  await plainSetters.setCopyPasteDelay(seconds);
  await pasteEntry(id, seconds);
}

export const AFTER_CLEAR_MS = 400;

// Asks (twice for everything), clears, then resets the panel.
export async function clearHistory(entry: ClearEntry, options: { focusSearch?: () => void } = {}): Promise<boolean> {
  const question = confirmation(entry);
  const cancel = plainText("dashboard", "Cancel");
  if (!(await askQuestion(question.message, question.title, question.ok, cancel))) return false;
  const second = secondConfirmation();
  if (entry.kind === "all" && !(await askQuestion(second.message, second.title, second.ok, cancel))) return false;
  const { isKeepPinnedOnClearEnabled: keepPinned, isKeepStarredOnClearEnabled: keepStarred } = settings();
  const command = clearCommand(entry, { keepPinned, keepStarred });
  let answer: unknown;
  try {
    answer = await (call as (name: string, args: unknown) => Promise<unknown>)(command.name, command.args);
  } catch (error) {
    answer = error;
  }
  if (answer !== "ok") {
    console.error(entry.kind === "recent" ? "clear recent clipboard error" : "clear clipboard error", answer);
    void showMessage(plainText("contextMenus", "Something goes wrong! Please try again."), plainText("dashboard", "Error"), "error").catch(() => {});
    return false;
  }
  void queryClient.invalidateQueries({ queryKey: ["get_clipboard_history"] });
  void queryClient.invalidateQueries({ queryKey: ["get_clipboard_history_pinned"] });
  rebuildTrayMenu();
  setTimeout(() => setHistoryState({ selectedIds: [], isMultiSelect: false, armedDelete: "" }), AFTER_CLEAR_MS);
  if (entry.kind === "all") {
    clearSearch();
    options.focusSearch?.();
  }
  if (settings().isHistoryAutoUpdateOnCaputureEnabled) void queryClient.refetchQueries({ queryKey: [FIND], type: "active" });
  void showMessage(plainText("contextMenus", "All done! History's been cleared."), plainText("contextMenus", "Success"), "info").catch(() => {});
  return true;
}
