// Changes announced by other windows, and the tray's switches.
import type { EventMap } from "../../bridge/events";
import { listenToPages } from "../page_messages";
import type { PageKind } from "../../bridge/page_kind";
import { isGenericKey, isSettingKey, isSynced } from "./keys";
import { applyAnnouncedAnalytics } from "./analytics";
import { fitsKind, sameValue } from "./rows";
import { currentLanguageSource, languageChosenElsewhere, multipleClipsTurnedOff, settings, settingsStore } from "./store";
import { SETTINGS_SYNC_EVENT, updateSetting } from "./write";

export interface SettingAnnouncement {
  setting: string;
  value: unknown;
}

// Applies one announcement; answers whether the store changed.
export function applyAnnouncement({ setting, value }: SettingAnnouncement): boolean {
  if (!isSettingKey(setting) || !fitsKind(setting, value)) return false;
  if (setting === "isAnonymousAnalyticsEnabled") {
    applyAnnouncedAnalytics(value as boolean);
    return true;
  }
  if (setting === "userSelectedLanguage") {
    if (!value || value === currentLanguageSource.get()()) return false;
    languageChosenElsewhere.emit(value as string);
    return true;
  }
  if (!isGenericKey(setting) && !isSynced(setting)) return false;
  if (sameValue(settings()[setting], value)) return false;
  settingsStore.setState({ [setting]: value });
  if (setting === "isMultipleClipsOpenEnabled" && value === false) multipleClipsTurnedOff.emit();
  return true;
}

export function listenToSettingAnnouncements(receiver: PageKind) {
  return listenToPages(receiver, SETTINGS_SYNC_EVENT, (payload) => {
    if (payload && typeof payload === "object") applyAnnouncement(payload);
  });
}

// "setting:update" from the back end: the tray turned history or image
// capture on or off; the store follows and the change is written through.
const TRAY_SWITCHES = new Set(["isHistoryEnabled", "isImageCaptureDisabled"]);

export function onSettingUpdate(payload: Partial<EventMap["setting:update"]> | null | undefined) {
  const name = payload?.name;
  if (!name || !TRAY_SWITCHES.has(name) || typeof payload.value_bool !== "boolean") return;
  void updateSetting(name as "isHistoryEnabled" | "isImageCaptureDisabled", payload.value_bool);
}
