// Writing settings: one row per change through the back end, then the store.
import { call } from "../../bridge";
import { emitToPages, type PageMessage } from "../page_messages";
import type { SettingAnnouncement } from "./receive";
import { TRAY_MENU_KEYS, type SettingKey } from "./keys";
import { rowFor, storeValueFor } from "./rows";
import { settingsStore } from "./store";

export const SETTINGS_SYNC_EVENT = "settings-store-sync";

declare module "../../bridge/events" {
  interface PageEventMap {
    "settings-store-sync": PageMessage<SettingAnnouncement>;
  }
}

export function rebuildTrayMenu() {
  call("build_system_menu").catch((error: unknown) => console.error("Failed to rebuild the tray menu:", error));
}

// Writes one row and then sets the store; throws the back end's text.
export async function writeSetting(key: SettingKey, value: unknown): Promise<void> {
  await call("update_setting", { setting: rowFor(key, value) });
  if (TRAY_MENU_KEYS.has(key)) rebuildTrayMenu();
  settingsStore.setState({ [key]: storeValueFor(key, value) });
}

// A failure is logged and leaves the store unchanged.
export async function updateSetting(key: SettingKey, value: unknown): Promise<void> {
  try {
    await writeSetting(key, value);
  } catch (error) {
    console.error(`Failed to update setting ${key}:`, error);
  }
}

// Tells the other windows about a change.
export function syncStateUpdate(key: SettingKey, value: unknown): Promise<void> {
  return emitToPages(SETTINGS_SYNC_EVENT, { setting: key, value });
}

// The writer of the generic group.
export async function setOption(key: SettingKey, value: unknown): Promise<void> {
  void syncStateUpdate(key, value);
  await updateSetting(key, value);
}
