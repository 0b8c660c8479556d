// Choosing an entry in the quick-paste window: copy (then close when
// auto-close is on), hand it to the back end to paste and close, or paste
// and keep the window.
import { call, destroyWindow } from "../../bridge";
import { settings } from "../../state/settings";
import { chooseMode } from "./rules";

// Loaded on first use: pasting through the back end, the usual choice,
// needs none of it.
import { loadHistoryActions as historyActions } from "../history";

// The quick window copies after 100 ms, not the panel's 800 ms.
export const QUICK_ACTION_MS = 100;

// Closing destroys the window; the back end prepares the next one.
export function closeQuickPaste() {
  destroyWindow().catch((error: unknown) => console.error("Failed to close the quick-paste window:", error));
}

export async function chooseEntry(historyId: string): Promise<void> {
  const current = settings();
  try {
    switch (chooseMode(current)) {
      case "copy":
        if (await (await historyActions()).copyEntry(historyId, QUICK_ACTION_MS) && settings().isQuickPasteAutoClose) closeQuickPaste();
        return;
      case "pasteAndClose": {
        const answer = await call("quickpaste_hide_paste_close", { historyId });
        if (answer !== "ok" && answer !== null) throw answer;
        return;
      }
      case "paste":
        await (await historyActions()).pasteEntry(historyId, 0, QUICK_ACTION_MS);
        return;
    }
  } catch (error) {
    console.error("Error copying/pasting history item:", error);
  }
}
