import { useTranslation } from "react-i18next";
import { Text } from "../../../i18n/Text";
import { plainSetters, settings, useSettings } from "../../../state/settings";
import { setSignal, useSignal } from "../../../state/signal_store";
import { Switch } from "../card_parts";
import { PasscodePanel } from "./PasscodePanel";

function CaptureControl() {
  const { t } = useTranslation("settings");
  const on = useSettings((state) => state.isHistoryEnabled);
  return (
    <div className="mt-6 flex items-center gap-3 rounded-lg bg-white/80 px-4 py-2 text-sm dark:bg-slate-800/80">
      <Text ns="settings" k="Capture History" />
      <kbd className="rounded border px-1 text-xs">ALT+H</kbd>
      <Switch checked={on} onChange={(value) => void plainSetters.setIsHistoryEnabled(value)} label={t("Capture History")} />
    </div>
  );
}

// With no passcode there is nothing to enter: leaving the "not set" panel
// (for the security settings) ends the lock, or it could never be left.
function endLockWithoutPasscode() {
  if (!settings().screenLockPassCode) setSignal("isAppLocked", false);
}

// Covers the whole window while the program is locked; only the passcode opens it.
export default function LockScreen() {
  const locked = useSignal("isAppLocked");
  const showCapture = useSettings((state) => state.isShowHistoryCaptureOnLockedScreen);
  if (!locked) return null;
  return (
    <div className="fixed inset-0 z-[100] flex flex-col items-center justify-center bg-slate-100 dark:bg-slate-950" data-testid="lock-screen">
      <div className="w-[420px] max-w-[92vw] rounded-xl bg-white p-6 shadow-2xl dark:bg-slate-800">
        <PasscodePanel isLockScreen onConfirmSuccess={() => setSignal("isAppLocked", false)} onClose={endLockWithoutPasscode} />
      </div>
      {showCapture && <CaptureControl />}
    </div>
  );
}
