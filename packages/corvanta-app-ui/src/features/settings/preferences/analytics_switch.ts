// The usage-statistics switch: a failed save says so and offers to try
// again, which repeats the change only while it is still the latest one.
import { plainText } from "../../../i18n/plain_text";
import { showToast } from "../../../state/page_state";
import { analyticsChangeCount, setIsAnonymousAnalyticsEnabled } from "../../../state/settings";

export async function saveAnalyticsPreference(on: boolean): Promise<void> {
  if (await setIsAnonymousAnalyticsEnabled(on)) return;
  const change = analyticsChangeCount();
  showToast({
    title: plainText("settings", "Error"), description: plainText("settings", "Could not save this setting."), variant: "destructive",
    action: { label: plainText("settings", "Try again"), run: () => { if (analyticsChangeCount() === change) void saveAnalyticsPreference(on); } },
  });
}
