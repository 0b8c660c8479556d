// The texts of the hotkeys' actions and problems, shared by the card and the
// main page's warning (kept apart from the recorder: the warning loads early).
import type { TextKey } from "../../../i18n/Text";

export const HOTKEY_ACTION_LABELS: Record<string, TextKey<"settings2">> = {
  toggleWindows: "Show/Hide Main App Window",
  quickPaste: "Show/Hide Quick Paste Window",
};

const PROBLEM_TEXTS: Record<string, TextKey<"settings2">> = {
  unavailable: "Another app or the system already uses this hotkey.",
  usedByOtherHotkey: "Corvanta already uses this hotkey.",
  unreadable: "This hotkey cannot be read. Please set it again.",
  unsupportedKey: "This key cannot be used.",
  needsModifier: "Add Ctrl, Alt or Cmd/Win.",
  reserved: "Other apps need this hotkey. Please use another one.",
};

// The English text (key in `settings2`) of a problem code.
export function hotkeyProblemText(code: string): TextKey<"settings2"> {
  return PROBLEM_TEXTS[code] ?? "Could not save this setting.";
}

export function hotkeyActionLabel(action: string): string {
  return HOTKEY_ACTION_LABELS[action] ?? action;
}
