// Applying the history limit: count what it would delete, ask before
// deleting anything, then let the back end store and apply it.
import { call } from "../../../bridge";
import { askQuestion } from "../../../bridge/dialogs";
import { settingsStore, syncStateUpdate } from "../../../state/settings";
import { plainText } from "../../../i18n/plain_text";

export function groupDigits(value: number, language: string | undefined): string {
  try {
    return new Intl.NumberFormat(language || "en").format(value);
  } catch {
    return new Intl.NumberFormat("en").format(value);
  }
}

// Answers whether the limit was applied.
export async function applyHistoryLimit(limit: number, language?: string): Promise<boolean> {
  try {
    const over = await call("count_history_items_over_limit", { limit });
    if (over > 0) {
      const message = plainText("settings", "This deletes the {{shown}} oldest items from the clipboard history now. This cannot be undone.",
        { count: over, shown: groupDigits(over, language) });
      if (!(await askQuestion(message, plainText("settings", "Maximum Number of History Items"), plainText("settings", "OK"), plainText("common", "Cancel")))) return false;
    }
    await call("set_history_limit", { limit });
  } catch (error) {
    console.error("Failed to save the history limit:", error);
    return false;
  }
  settingsStore.setState({ historyLimit: limit, isHistoryLimitEnabled: true });
  void syncStateUpdate("historyLimit", limit);
  void syncStateUpdate("isHistoryLimitEnabled", true);
  return true;
}
