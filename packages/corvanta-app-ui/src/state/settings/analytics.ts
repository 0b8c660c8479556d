// The usage-analytics preference applies at once and is written afterwards;
// a failed write of "on" turns it back off unless a newer change came in.
import { settingsStore } from "./store";
import { syncStateUpdate, writeSetting } from "./write";

export const ANALYTICS_IGNORE_KEY = "plausible_ignore";

let changes = 0;

export function isAnalyticsIgnored(): boolean {
  try {
    return localStorage.getItem(ANALYTICS_IGNORE_KEY) === "true";
  } catch {
    return false;
  }
}

function rememberPreference(on: boolean) {
  try {
    if (on) localStorage.removeItem(ANALYTICS_IGNORE_KEY);
    else localStorage.setItem(ANALYTICS_IGNORE_KEY, "true");
  } catch {
    // Without storage the preference lives in the database only.
  }
}

// A change announced by another window counts as newer than a pending write.
export function applyAnnouncedAnalytics(on: boolean) {
  changes++;
  rememberPreference(on);
  settingsStore.setState({ isAnonymousAnalyticsEnabled: on, isAnalyticsPreferenceReady: true });
}

// Grows with every change of the preference, here or announced.
export function analyticsChangeCount(): number {
  return changes;
}

// Answers whether the write succeeded.
export async function setIsAnonymousAnalyticsEnabled(on: boolean): Promise<boolean> {
  const change = ++changes;
  rememberPreference(on);
  settingsStore.setState({ isAnonymousAnalyticsEnabled: on, isAnalyticsPreferenceReady: true });
  void syncStateUpdate("isAnonymousAnalyticsEnabled", on);
  try {
    await writeSetting("isAnonymousAnalyticsEnabled", on);
    return true;
  } catch (error) {
    console.error("save analytics preference error", error);
    if (on && change === changes) {
      rememberPreference(false);
      settingsStore.setState({ isAnonymousAnalyticsEnabled: false });
    }
    return false;
  }
}
