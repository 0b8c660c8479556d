import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { Check, Eye, EyeOff } from "lucide-react";
import { navigateTo } from "../../../state/navigation";
import { Text, type TextKey } from "../../../i18n/Text";
import { plainSetters, setScreenLockPassCode, settings, useSettings, verifyPassword, verifyStoredPassword } from "../../../state/settings";
import { BUTTON, FIELD } from "../card_parts";
import { digitsOnly, RECOVERY_PASSWORD_NAME } from "./rules";
import { useLockout } from "./use_lockout";
import { plainText, useTextLanguage } from "../../../i18n/plain_text";

const VERIFY_DELAY_MS = 100;
const SUCCESS_DELAY_MS = 800;
const RESET_BUTTON_DELAY_MS = 600;
const RESET_ENTER_DELAY_MS = 1000;

export interface PasscodeProps {
  title?: TextKey<"settings">;
  isLockScreen?: boolean;
  onConfirmSuccess: () => void;
  onClose?: () => void;
}

function toggleCapture(event: KeyboardEvent) {
  if ((event.altKey || event.metaKey) && event.key.toLowerCase() === "h") {
    event.preventDefault();
    void plainSetters.setIsHistoryEnabled(!settings().isHistoryEnabled);
    return true;
  }
  return false;
}

function NotSet({ onClose }: { onClose?: () => void }) {
  return (
    <div className="flex flex-col gap-3" data-testid="passcode-not-set">
      <h2 className="text-lg font-semibold"><Text ns="settings" k="Passcode is not set" /></h2>
      <p className="text-sm"><Text ns="settings" k="Please set up a Passcode and recovery password in Security Settings to enable Screen Lock and ensure better security." /></p>
      <button type="button" className={BUTTON} onClick={() => { navigateTo("/app-settings/security"); onClose?.(); }}>
        <Text ns="settings" k="Open Security Settings" />
      </button>
    </div>
  );
}

function ForgotForm({ onReset }: { onReset: (endLockout: boolean) => void }) {
  useTextLanguage();
  const [password, setPassword] = useState("");
  const [shown, setShown] = useState(false);
  const [error, setError] = useState(false);
  const check = (delay: number, endLockout: boolean) => {
    if (password.length < 6) return;
    setTimeout(() => {
      verifyStoredPassword(RECOVERY_PASSWORD_NAME, password).then(
        (right) => (right ? onReset(endLockout) : setError(true)), () => setError(true));
    }, delay);
  };
  return (
    <div className="flex flex-col gap-2">
      <p className="text-sm"><Text ns="settings" k="Enter recovery password to reset passcode." /></p>
      <div className="flex gap-2">
        <input type={shown ? "text" : "password"} className={`${FIELD} flex-1`} value={password} autoFocus data-testid="recovery-input"
          onPaste={(event) => event.preventDefault()} onChange={(event) => { setPassword(event.target.value); setError(false); }}
          onKeyDown={(event) => { if (event.key === "Enter") check(RESET_ENTER_DELAY_MS, false); }} />
        <button type="button" className={BUTTON} aria-label={plainText("settings", "Show")} onClick={() => setShown(!shown)}>{shown ? <EyeOff size={14} /> : <Eye size={14} />}</button>
        <button type="button" className={BUTTON} disabled={password.length < 6} onClick={() => check(RESET_BUTTON_DELAY_MS, true)}><Text ns="settings" k="Reset" /></button>
      </div>
      {error && <p className="text-sm text-red-600"><Text ns="settings" k="Password is incorrect." /></p>}
    </div>
  );
}

// The passcode entry: one field per digit, checked once all are filled; a
// passcode of another length (loaded or reset meanwhile) starts it afresh.
export function PasscodePanel(props: PasscodeProps) {
  const length = useSettings((state) => state.screenLockPassCodeLength);
  return <PasscodeEntry key={length} {...props} />;
}

function PasscodeEntry({ title = "Confirm Passcode", isLockScreen = false, onConfirmSuccess, onClose }: PasscodeProps) {
  useTextLanguage();
  const hash = useSettings((state) => state.screenLockPassCode);
  const length = useSettings((state) => state.screenLockPassCodeLength);
  const hasRecovery = useSettings((state) => state.screenLockRecoveryPasswordMasked !== null);
  const [digits, setDigits] = useState<string[]>(() => Array.from({ length }, () => ""));
  const [shown, setShown] = useState(false);
  const [verified, setVerified] = useState(false);
  const [lastWrong, setLastWrong] = useState(false);
  const [forgot, setForgot] = useState(false);
  const lockout = useLockout();
  const fields = useRef<Array<HTMLInputElement | null>>([]);
  const checking = useRef(false);
  const locked = lockout.countdown !== null;
  const clear = () => { setDigits(Array.from({ length }, () => "")); setTimeout(() => fields.current[0]?.focus(), 0); };

  useEffect(() => {
    if (!hash || digits.length === 0 || digits.some((digit) => digit === "") || checking.current || verified) return;
    const timer = setTimeout(() => {
      checking.current = true;
      verifyPassword(digits.join(""), hash).then((right) => {
        if (right) {
          setVerified(true);
          lockout.reset();
          setTimeout(onConfirmSuccess, SUCCESS_DELAY_MS);
        } else {
          setLastWrong(true);
          lockout.addWrong();
          clear();
        }
      }, (error: unknown) => console.error("Failed to verify the passcode:", error)).finally(() => { checking.current = false; });
    }, VERIFY_DELAY_MS);
    return () => clearTimeout(timer);
  });

  if (!hash || length === 0) return <NotSet onClose={onClose} />;

  const type = (at: number, text: string) => {
    const digit = digitsOnly(text).slice(-1);
    if (!digit) return;
    setLastWrong(false);
    setDigits((current) => current.map((old, index) => (index === at ? digit : old)));
    fields.current[at + 1]?.focus();
  };
  const onKeyDown = (at: number, event: KeyboardEvent<HTMLInputElement>) => {
    if (toggleCapture(event)) return;
    if ((event.key === "Backspace" && digits[at] === "") || event.key === "ArrowLeft") fields.current[at - 1]?.focus();
    else if (event.key === "Backspace") setDigits((current) => current.map((old, index) => (index === at ? "" : old)));
    else if (event.key === "ArrowRight") fields.current[at + 1]?.focus();
  };
  const onReset = (endLockout: boolean) => {
    setForgot(false);
    if (endLockout) lockout.reset();
    void setScreenLockPassCode(null);
    void plainSetters.setScreenLockPassCodeLength(0);
  };

  return (
    <div className="flex flex-col items-center gap-3" data-testid="passcode-panel">
      <h2 className="text-lg font-semibold"><Text ns="settings" k={forgot ? "Forgot passcode ?" : title} /></h2>
      {forgot ? <ForgotForm onReset={onReset} /> : (
        <>
          <div className="flex gap-2">
            {digits.map((digit, at) => (
              <input key={at} ref={(node) => { fields.current[at] = node; }} value={verified ? "" : digit} disabled={locked || verified}
                type={shown ? "text" : "password"} inputMode="numeric" autoFocus={at === 0} aria-label={plainText("settings", "Digit {{number}}", { number: at + 1 })}
                className={`${FIELD} h-10 w-9 text-center text-lg`} data-testid="passcode-digit"
                onPaste={(event) => event.preventDefault()} onChange={(event) => type(at, event.target.value)}
                onKeyDown={(event) => onKeyDown(at, event)} />
            ))}
            <button type="button" className={BUTTON} aria-label={plainText("settings", "Show digits")} onClick={() => setShown(!shown)}>{shown ? <EyeOff size={14} /> : <Eye size={14} />}</button>
          </div>
          <p className="text-sm" data-testid="passcode-status">
            {verified ? <span className="text-green-600"><Check size={14} className="inline" /> <Text ns="settings" k="Passcode successfully verified" /></span>
              : locked ? <><Text ns="settings" k="Passcode verification is locked." /> <Text ns="settings" k="Try after <strong>{{resetPassCodeNextDelay}}</strong> seconds" values={{ resetPassCodeNextDelay: String(lockout.countdown) }} /></>
              : lastWrong ? <span className="text-red-600"><Text ns="settings" k="Passcode is not valid" /></span>
              : <Text ns="settings" k={"Enter your\u00a0<strong>{{screenLockPassCodeLength}} digits</strong>\u00a0passcode"} values={{ screenLockPassCodeLength: String(length) }} />}
          </p>
        </>
      )}
      <div className="flex gap-2">
        {!isLockScreen && <button type="button" className={BUTTON} onClick={onClose}><Text k="Cancel" /></button>}
        {(lastWrong || forgot) && hasRecovery && (
          <button type="button" className={BUTTON} data-testid="forgot" onClick={() => { setForgot(!forgot); if (forgot) clear(); }}>
            <Text ns="settings" k={forgot ? "Back" : "Forgot?"} />
          </button>
        )}
      </div>
    </div>
  );
}
