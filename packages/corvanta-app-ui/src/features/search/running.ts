// What using a result does: a clip or a menu entry is copied as the
// dashboard copies (800 ms after the choice) and the panel closes a second
// after it; a board's tab becomes current on the history route.
import { navigateTo } from "../../state/navigation";
import { call } from "../../bridge/commands";
import { ACTION_MS, copyClip } from "../../entities/clips/actions";
import { locateClip } from "../clips";
import { setCurrentTab } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";
import type { MenuEntry } from "../menu";
import type { BoardResult, Group, SearchResults } from "./matching";
import { closeSearch, closeSoon } from "./store";

export const hasValue = (entry: MenuEntry) => !entry.isFolder && !entry.isSeparator && Boolean(entry.value);

// A menu entry goes through the clip copy without the dashboard's marks.
export function copyMenuEntry(entry: MenuEntry): Promise<boolean> {
  return new Promise((resolve) => {
    setTimeout(() => {
      call("copy_clip_item", { itemId: entry.itemId, copyFromMenu: false })
        .then((answer) => {
          if (answer !== "ok") throw answer;
          resolve(true);
        })
        .catch((error: unknown) => {
          console.error("Failed to copy menu entry", error);
          resolve(false);
        });
    }, ACTION_MS);
  });
}

// "Locate Clip" on a result: the clip is shown on its board in the history route.
export function locateResult(clip: ClipItem, tabId: string) {
  closeSearch();
  navigateTo("/history");
  locateClip(clip.itemId, tabId);
}

export function openBoard(result: BoardResult) {
  setCurrentTab(result.tabId);
  navigateTo("/history");
  closeSearch();
}

// The n-th result of a group, in the order the arrows step through them.
export function runResult(results: SearchResults, group: Group, at: number) {
  if (group === "clips") {
    const clip = results.clips.flatMap((board) => board.clips)[at];
    if (!clip) return;
    void copyClip(clip.itemId);
    closeSoon();
  } else if (group === "boards") {
    const board = results.boards[at];
    if (board) openBoard(board);
  } else {
    const entry = results.menus[at]?.entry;
    if (!entry || !hasValue(entry)) return;
    void copyMenuEntry(entry);
    closeSoon();
  }
}
