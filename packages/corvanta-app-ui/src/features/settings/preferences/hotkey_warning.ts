// Warns once per page session when a global hotkey does not work.
import { call } from "../../../bridge";
import { texts } from "../../../i18n/service";
import { showToast } from "../../../state/page_state";
import type { HotkeyInfo } from "../../../bridge";
import { settings, settingsStore } from "../../../state/settings";
import { signalStore } from "../../../state/signal_store";
import { uiStore } from "../../../state/ui_store";

export const HOTKEY_ALERT_KEY = "isHotkeyAlertShown";
const WARNING_MS = 10_000;

function alreadyShown(): boolean {
  try {
    return sessionStorage.getItem(HOTKEY_ALERT_KEY) === "true";
  } catch {
    return false;
  }
}

// "label (keys): problem" for each hotkey that does not work, in the page's
// language. The texts load only when a hotkey has a problem.
export async function hotkeyProblemText(hotkeys: readonly HotkeyInfo[]): Promise<string> {
  const broken = hotkeys.filter((hotkey) => hotkey.problem);
  if (broken.length === 0) return "";
  const { hotkeyActionLabel, hotkeyProblemText: problemText } = await import("./hotkey_texts");
  const t = (key: string) => texts.t(key, { ns: "settings2", defaultValue: key });
  return broken.map((hotkey) => `${t(hotkeyActionLabel(hotkey.action))}${hotkey.label ? ` (${hotkey.label})` : ""}: ${t(problemText(hotkey.problem ?? ""))}`)
    .join(" ");
}

// The page's start runs the check twice at once (the store turns ready as the
// window is first shown): both read the one answer.
let asking: Promise<HotkeyInfo[]> | null = null;

function askHotkeys(): Promise<HotkeyInfo[]> {
  asking ??= call("get_hotkeys").finally(() => { asking = null; });
  return asking;
}

export async function runHotkeyWarning() {
  if (!settings().isAppReady || alreadyShown()) return;
  try {
    const text = await hotkeyProblemText(await askHotkeys());
    // Only a user who can see the main window gets it, and not over the lock screen.
    const unseen = uiStore.getState().isHideMainWindow || signalStore.getState().isAppLocked;
    if (!text || unseen || alreadyShown()) return;
    sessionStorage.setItem(HOTKEY_ALERT_KEY, "true");
    showToast({ title: texts.t("Hotkey does not work", { ns: "common" }), description: text, duration: WARNING_MS, variant: "destructive" });
  } catch (error) {
    console.error("Failed to check the hotkeys:", error);
  }
}

// The main page checks the hotkeys once the store is ready; answers the
// function that stops waiting.
export function warnAboutHotkeysWhenReady(): () => void {
  if (settingsStore.getState().isAppReady) {
    void runHotkeyWarning();
    return () => {};
  }
  return settingsStore.subscribe((state, previous) => {
    if (state.isAppReady && !previous.isAppReady) void runHotkeyWarning();
  });
}
