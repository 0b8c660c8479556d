// Loading: the start-up reply's rows become store values.
import { call } from "../../bridge";
import { isSettingKey, type SettingKey } from "./keys";
import { isAnalyticsIgnored } from "./analytics";
import { parseTemplates, valuesFromRows, type SettingRows } from "./rows";
import { settings, settingsStore, type SettingsState } from "./store";

export interface StartReply {
  permissionstrusted?: boolean;
  constants?: {
    app_data_dir?: string;
    app_dev_data_dir?: string;
    app_detect_languages_supported?: string[];
  };
  settings?: SettingRows;
}

// The start-up reply is JSON text; anything else is a parse error.
export function parseStartReply(text: unknown): StartReply {
  if (typeof text !== "string") throw new Error("the start-up reply is not text");
  const reply: unknown = JSON.parse(text);
  if (!reply || typeof reply !== "object" || Array.isArray(reply)) throw new Error("the start-up reply is not an object");
  return reply as StartReply;
}

// Merges loaded values: unknown keys and missing values never overwrite a
// default; the analytics preference is taken only while it is unknown.
export function initSettings(values: Record<string, unknown>) {
  const next: Partial<Record<SettingKey, unknown>> = {};
  for (const [key, value] of Object.entries(values)) {
    if (!isSettingKey(key) || value === undefined || value === null || key === "isAnonymousAnalyticsEnabled") continue;
    next[key] = key === "globalTemplates" && typeof value === "string"
      ? parseTemplates(value, "Error parsing globalTemplates from storage during initSettings:")
      : value;
  }
  const analytics = values.isAnonymousAnalyticsEnabled;
  if (!settings().isAnalyticsPreferenceReady && typeof analytics === "boolean") next.isAnonymousAnalyticsEnabled = analytics;
  settingsStore.setState({ ...(next as Partial<SettingsState>), isAnalyticsPreferenceReady: true, isAppReady: true });
}

// Fills the store from a parsed start-up reply.
export function loadSettingsReply(reply: StartReply) {
  const values = valuesFromRows(reply.settings ?? {}, isAnalyticsIgnored());
  initSettings(values);
  const { app_data_dir: appDataDir, app_detect_languages_supported: languages } = reply.constants ?? {};
  settingsStore.setState({
    ...(typeof appDataDir === "string" ? { appDataDir } : {}),
    CONST: { APP_DETECT_LANGUAGES_SUPPORTED: Array.isArray(languages) ? languages : [] },
  });
}

export async function loadInitialCustomDbPath() {
  try {
    const path = await call("cmd_get_custom_db_path");
    settingsStore.setState({ customDbPath: path ?? null });
  } catch (error) {
    console.error("Failed to load custom DB path setting:", error);
    settingsStore.setState({ customDbPathError: "Failed to load custom DB path setting." });
  }
}
