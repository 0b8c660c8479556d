import { useState } from "react";
import { Text, type TextKey } from "../../../i18n/Text";
import { hashPassword, plainSetters, setScreenLockPassCode, useSettings } from "../../../state/settings";
import { BUTTON, FIELD, ScreenFrame, SettingCard } from "../card_parts";
import { PasscodeDialog } from "./PasscodeDialog";
import { RecoveryCard } from "./RecoveryCard";
import { confirmationNote, digitsOnly, IDLE_MINUTES, isValidPasscode, passcodeLengthNote } from "./rules";
import { plainText, useTextLanguage } from "../../../i18n/plain_text";

const noPaste = { onPaste: (event: React.ClipboardEvent) => event.preventDefault() };

async function clearPasscode() {
  await setScreenLockPassCode(null);
  await plainSetters.setScreenLockPassCodeLength(0);
}

function NewPasscode() {
  useTextLanguage();
  const [passcode, setPasscode] = useState("");
  const [confirming, setConfirming] = useState(false);
  const [confirmation, setConfirmation] = useState("");
  const confirm = async (typed: string) => {
    setConfirmation(typed);
    if (typed === "" || typed !== passcode) return;
    const hash = await hashPassword(passcode);
    await setScreenLockPassCode(hash);
    await plainSetters.setScreenLockPassCodeLength(passcode.length);
    setPasscode("");
    setConfirmation("");
    setConfirming(false);
  };
  if (confirming) {
    const note = confirmationNote(passcode, confirmation);
    return (
      <div className="flex flex-col gap-1">
        <label className="text-xs"><Text ns="settings" k="Confirm Passcode" /></label>
        <div className="flex gap-2">
          <input type="password" inputMode="numeric" placeholder={plainText("settings", "Confirm")} className={FIELD} value={confirmation} autoFocus {...noPaste}
            data-testid="passcode-confirm" onChange={(event) => void confirm(digitsOnly(event.target.value))} />
          <button type="button" className={BUTTON} onClick={() => { setConfirming(false); setPasscode(""); setConfirmation(""); }}><Text k="Cancel" /></button>
        </div>
        {note && <p className="text-xs text-slate-500">{note}</p>}
      </div>
    );
  }
  const valid = isValidPasscode(passcode);
  const note = passcodeLengthNote(passcode);
  return (
    <div className="flex flex-col gap-1">
      <label className="text-xs"><Text ns="settings" k="Digits Only Passcode" /></label>
      <div className="flex gap-2">
        <input inputMode="numeric" placeholder={plainText("settings", "Enter Passcode")} className={FIELD} value={passcode} {...noPaste} data-testid="passcode-new"
          onChange={(event) => setPasscode(digitsOnly(event.target.value))}
          onKeyDown={(event) => { if (event.key === "Enter" && valid) setConfirming(true); }} />
        <button type="button" className={BUTTON} disabled={!valid} onClick={() => setConfirming(true)} data-testid="passcode-set"><Text ns="settings" k="Set" /></button>
      </div>
      {note && <p className="text-xs text-slate-500" data-testid="passcode-note">{note}</p>}
    </div>
  );
}

function PasscodeCard({ ask }: { ask: (title: TextKey<"settings">, run: () => void) => void }) {
  const length = useSettings((state) => state.screenLockPassCodeLength);
  const isSet = useSettings((state) => state.screenLockPassCode !== null) && length > 0;
  return (
    <SettingCard title="Lock Screen Passcode" text="Set a passcode to unlock the locked screen and protect your data from unauthorized access.">
      {isSet ? (
        <div className="flex items-center gap-3">
          <span className="tracking-widest">{"●".repeat(length)}</span>
          <span className="text-sm"><Text ns="settings" k="<strong>{{screenLockPassCodeLength}}</strong> digits passcode is set." values={{ screenLockPassCodeLength: String(length) }} /></span>
          <button type="button" className={BUTTON} onClick={() => ask("Confirm Passcode Reset", () => void clearPasscode())}><Text ns="settings" k="Reset Passcode" /></button>
        </div>
      ) : <NewPasscode />}
    </SettingCard>
  );
}

function IdleCard() {
  useTextLanguage();
  const on = useSettings((state) => state.isIdleScreenAutoLockEnabled);
  const minutes = useSettings((state) => state.idleScreenAutoLockTimeInMinutes);
  return (
    <SettingCard title="Auto Lock the Screen on User Inactivity" toggle={{ checked: on, onChange: (value) => void plainSetters.setIsIdleScreenAutoLockEnabled(value) }}
      text="Enable auto lock the application screen after a certain period of inactivity, to prevent unauthorized access to your data.">
      <div className="flex gap-2">
        <select className={FIELD} disabled={!on} value={minutes ?? ""} data-testid="idle-minutes"
          onChange={(event) => void plainSetters.setIdleScreenAutoLockTimeInMinutes(Number(event.target.value))}>
          {minutes === null && <option value="" />}
          {IDLE_MINUTES.map((n) => <option key={n} value={n}>{plainText("settings", "{{count}} minutes", { count: n })}</option>)}
        </select>
        <button type="button" className={BUTTON} disabled={!on || minutes === 15} onClick={() => void plainSetters.setIdleScreenAutoLockTimeInMinutes(15)}><Text ns="settings" k="Reset" /></button>
      </div>
    </SettingCard>
  );
}

interface Pending {
  title: TextKey<"settings">;
  run: () => void;
}

export default function SecuritySettings() {
  const showCapture = useSettings((state) => state.isShowHistoryCaptureOnLockedScreen);
  const onStart = useSettings((state) => state.isScreenLockPassCodeRequireOnStart);
  const [pending, setPending] = useState<Pending | null>(null);
  const ask = (title: TextKey<"settings">, run: () => void) => setPending({ title, run });
  return (
    <ScreenFrame title="Security Settings">
      <PasscodeCard ask={ask} />
      <RecoveryCard ask={ask} />
      <SettingCard title="Show Clipboard History Capture Control on Lock Screen"
        text="Display clipboard history capture toggle on the locked application screen. This allows you to control history capture settings directly from the lock screen."
        toggle={{ checked: showCapture, onChange: (value) => void plainSetters.setIsShowHistoryCaptureOnLockedScreen(value) }} />
      <IdleCard />
      <SettingCard title="Require Screen Unlock at Application Start"
        text="Enable screen unlock requirement on app launch for enhanced security, safeguarding data from unauthorized access."
        toggle={{ checked: onStart, onChange: (value) => void plainSetters.setIsScreenLockPassCodeRequireOnStart(value) }} />
      <PasscodeDialog open={pending !== null} title={pending?.title} onClose={() => setPending(null)}
        onConfirmSuccess={() => { pending?.run(); setPending(null); }} />
    </ScreenFrame>
  );
}
