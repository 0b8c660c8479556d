// Warns once per page session when a global hotkey does not work.
import { call } from "../bridge";
import { texts } from "../i18n/service";
import { showToast } from "../state/page_state";
import { settings } from "../state/settings";

export const HOTKEY_ALERT_KEY = "isHotkeyAlertShown";

function alreadyShown(): boolean {
  try {
    return sessionStorage.getItem(HOTKEY_ALERT_KEY) === "true";
  } catch {
    return false;
  }
}

export async function runHotkeyWarning() {
  if (!settings().isAppReady || alreadyShown()) return;
  try {
    const hotkeys = await call("get_hotkeys");
    const broken = hotkeys.filter((hotkey) => hotkey.label && hotkey.problem);
    if (broken.length === 0 || alreadyShown()) return;
    sessionStorage.setItem(HOTKEY_ALERT_KEY, "true");
    showToast({ title: texts.t("Hotkey does not work", { ns: "common" }), description: broken.map((hotkey) => hotkey.label).join(", ") });
  } catch (error) {
    console.error("Failed to check the hotkeys:", error);
  }
}
