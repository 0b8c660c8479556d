import { useState } from "react";
import { Eye, EyeOff } from "lucide-react";
import { Text, type TextKey } from "../../../i18n/Text";
import { deleteStoredPassword, plainSetters, storePassword, useSettings, verifyStoredPassword } from "../../../state/settings";
import { BUTTON, FIELD, SettingCard } from "../card_parts";
import { maskWords } from "../history/rules";
import { isValidRecoveryPassword, lockoutStorage, RECOVERY_PASSWORD_NAME } from "./rules";
import { plainText, useTextLanguage } from "../../../i18n/plain_text";

const noPaste = { onPaste: (event: React.ClipboardEvent) => event.preventDefault() };

async function forgetRecoveryPassword() {
  await plainSetters.setScreenLockRecoveryPasswordMasked(null);
  await deleteStoredPassword(RECOVERY_PASSWORD_NAME).catch((error: unknown) => console.error("Failed to delete the recovery password:", error));
}

function SecretField({ value, onChange, placeholder, valid, testId, onEnter }: {
  value: string; onChange: (text: string) => void; placeholder: string; valid: boolean; testId: string; onEnter?: () => void;
}) {
  useTextLanguage();
  const [shown, setShown] = useState(false);
  return (
    <div className="flex gap-1">
      <input type={shown ? "text" : "password"} placeholder={placeholder} value={value} data-testid={testId} {...noPaste}
        className={`${FIELD} flex-1 ${valid ? "border-green-500" : ""}`} onChange={(event) => onChange(event.target.value)}
        onKeyDown={(event) => { if (event.key === "Enter") onEnter?.(); }} />
      <button type="button" className={BUTTON} aria-label={plainText("settings", "Show")} onClick={() => setShown(!shown)}>{shown ? <EyeOff size={14} /> : <Eye size={14} />}</button>
    </div>
  );
}

function NewRecovery() {
  useTextLanguage();
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const valid = isValidRecoveryPassword(password);
  const matches = valid && confirmation === password;
  const save = async () => {
    if (!matches) return;
    try {
      await storePassword(RECOVERY_PASSWORD_NAME, password);
      await plainSetters.setScreenLockRecoveryPasswordMasked(maskWords(password));
      setPassword("");
      setConfirmation("");
    } catch (error) {
      console.error("Failed to store the recovery password:", error);
    }
  };
  return (
    <div className="flex flex-col gap-2">
      <label className="text-xs"><Text ns="settings" k="Enter Recovery Password" /></label>
      <SecretField value={password} onChange={setPassword} placeholder={plainText("settings", "Recovery Password")} valid={valid} testId="recovery-new" />
      <label className="text-xs"><Text ns="settings" k="Confirm Password" /></label>
      <SecretField value={confirmation} onChange={setConfirmation} placeholder={plainText("settings", "Confirm Password")} valid={matches} testId="recovery-confirm" onEnter={() => void save()} />
      {confirmation.length >= password.length && confirmation !== password && confirmation !== "" && (
        <p className="text-xs text-red-600"><Text ns="settings" k="Passwords do not match" /></p>
      )}
      <button type="button" className={`${BUTTON} self-start`} disabled={!matches} onClick={() => void save()} data-testid="recovery-set"><Text ns="settings" k="Set Password" /></button>
    </div>
  );
}

function ResetRecovery({ onDone, onUsePasscode, hasPasscode, locked }: { onDone: () => void; onUsePasscode: () => void; hasPasscode: boolean; locked: boolean }) {
  useTextLanguage();
  const [password, setPassword] = useState("");
  const [wrong, setWrong] = useState(false);
  const check = async () => {
    if (password.length < 6) return;
    const right = await verifyStoredPassword(RECOVERY_PASSWORD_NAME, password).catch(() => false);
    if (!right) return setWrong(true);
    await forgetRecoveryPassword();
    onDone();
  };
  return (
    <div className="flex flex-col gap-2">
      <label className="text-xs"><Text ns="settings" k="Verify Current Password" /></label>
      <SecretField value={password} onChange={(text) => { setPassword(text); setWrong(false); }} placeholder={plainText("settings", "Enter Password")} valid={false} testId="recovery-verify" onEnter={() => void check()} />
      {wrong && <p className="text-xs text-red-600"><Text ns="settings" k="Password is incorrect" /></p>}
      <div className="flex gap-2">
        <button type="button" className={BUTTON} disabled={password.length < 6} onClick={() => void check()}><Text ns="settings" k="Reset" /></button>
        {hasPasscode && <button type="button" className={BUTTON} onClick={onUsePasscode}><Text ns="settings" k="Use Passcode" /></button>}
        <button type="button" className={BUTTON} disabled={locked} onClick={onDone}><Text k="Cancel" /></button>
      </div>
    </div>
  );
}

export function RecoveryCard({ ask }: { ask: (title: TextKey<"settings">, run: () => void) => void }) {
  const masked = useSettings((state) => state.screenLockRecoveryPasswordMasked);
  const hasPasscode = useSettings((state) => state.screenLockPassCode !== null && state.screenLockPassCodeLength > 0);
  const [resetting, setResetting] = useState(false);
  return (
    <SettingCard title="Recovery Password for Lock Screen Passcode" text="Set a recovery password to easily reset your lock screen passcode if forgotten. Your password will be securely stored in your device's OS storage.">
      {masked === null ? <NewRecovery /> : resetting ? (
        <ResetRecovery hasPasscode={hasPasscode} locked={lockoutStorage.remaining() !== null} onDone={() => setResetting(false)}
          onUsePasscode={() => ask("Confirm Password Reset", () => { void forgetRecoveryPassword(); setResetting(false); })} />
      ) : (
        <div className="flex items-center gap-3">
          <span className="font-mono" data-testid="recovery-masked">{masked}</span>
          <span className="text-sm"><Text ns="settings" k="Recovery password is set." /></span>
          <button type="button" className={BUTTON} onClick={() => setResetting(true)}><Text ns="settings" k="Reset Password" /></button>
        </div>
      )}
    </SettingCard>
  );
}
