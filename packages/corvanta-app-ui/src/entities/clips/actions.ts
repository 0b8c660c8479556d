// What a user does with clips: copy, copy and paste (run), sequences.
import { call } from "../../bridge/commands";
import { settings } from "../../state/settings";
import { clipUsed } from "../../state/page_subscriptions";
import { collections, dashboard, setDashboard } from "./store";

// Delay before the copy command, and after a paste before "Pasted" shows.
export const ACTION_MS = 800;

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

export const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(null)));

export const sequenceOrder = (ids: string[], reversed: boolean) => (reversed ? ids.toReversed() : ids);

let copyTimer: ReturnType<typeof setTimeout> | undefined;

// A second copy while one waits only puts the mark back: one command is sent.
export function copyClip(itemId: string, delayMs = ACTION_MS): Promise<boolean> {
  const waiting = dashboard().copiedItem;
  if (waiting) {
    setDashboard({ copiedItem: waiting });
    return Promise.resolve(false);
  }
  setDashboard({ copiedItem: itemId });
  return new Promise((resolve) => {
    clearTimeout(copyTimer);
    copyTimer = setTimeout(() => {
      call("copy_clip_item", { itemId, copyFromMenu: false })
        .then(async (answer) => {
          if (answer !== "ok") throw answer;
          clipUsed.emit("Clip Copy");
          await nextFrame();
          setDashboard({ copiedItem: "" });
          resolve(true);
        })
        .catch((error: unknown) => {
          setDashboard({ copiedItem: "" });
          console.error("Failed to copy clip", error);
          resolve(false);
        });
    }, delayMs);
  });
}

const isForm = (itemId: string) => collections().clipItems.find((item) => item.itemId === itemId)?.isForm === true;

// Counts down `delay` seconds, sends, then "Pasted" (or "Running..." for forms).
export async function pasteClip(itemId: string, delay = settings().copyPasteDelay, finishMs = ACTION_MS): Promise<boolean> {
  const form = isForm(itemId);
  setDashboard({ pastedItem: itemId, runningItem: "" });
  for (let left = delay; left > 0; left--) {
    setDashboard({ pastingCountDown: left });
    await sleep(1000);
  }
  setDashboard({ pastingCountDown: 0, runningItem: form ? itemId : "" });
  try {
    const answer = await call("copy_paste_clip_item", { itemId, delay: 0, isCopyOnly: form });
    if (answer !== "ok") throw answer;
  } catch (error) {
    setDashboard({ pastedItem: "", runningItem: "", pastingCountDown: 0 });
    console.error("Failed to paste clip", error);
    return false;
  }
  await sleep(finishMs);
  setDashboard({ runningItem: "" });
  setTimeout(() => dashboard().pastedItem === itemId && setDashboard({ pastedItem: "" }), ACTION_MS);
  return true;
}

export async function copySequence(ids: string[]) {
  for (const id of sequenceOrder(ids, settings().copyPasteSequenceIsReversOrder)) {
    setDashboard({ copiedItem: "" });
    void copyClip(id, 0);
    await sleep(settings().copyPasteSequencePinnedDelay * 1000);
  }
}

// Stops at the first failed paste.
export async function pasteSequence(ids: string[]): Promise<boolean> {
  for (const id of sequenceOrder(ids, settings().copyPasteSequenceIsReversOrder)) {
    if (!(await pasteClip(id, settings().copyPasteSequencePinnedDelay, 0))) return false;
  }
  return true;
}
