// The plain rules of the passcode: lengths, messages and the lockout that
// outlives a reload.
import { plainText } from "../../../i18n/plain_text";

export const TRIES_KEY = "resetPassCodeGlobalUnsuccessfulTries";
export const DELAY_KEY = "resetPassCodeNextDelayInSeconds";
export const RECOVERY_PASSWORD_NAME = "screenLockRecoveryPassword";
export const WRONG_ENTRIES_BEFORE_LOCKOUT = 3;
export const IDLE_MINUTES = [5, 10, 15, 20, 30, 45, 60];

export function digitsOnly(text: string): string {
  return text.replace(/\D/g, "");
}

// The note under the new-passcode field, or null when empty.
export function passcodeLengthNote(passcode: string): string | null {
  if (passcode.length === 0) return null;
  if (passcode.length > 10) return plainText("settings", "Maximum 10 digits");
  if (passcode.length < 4) return plainText("settings", "Minimal 4 digits");
  return plainText("settings", "Passcode length: {{length}}", { length: passcode.length });
}

export function isValidPasscode(passcode: string): boolean {
  return /^\d{4,10}$/.test(passcode);
}

export function confirmationNote(passcode: string, confirmation: string): string | null {
  if (confirmation.length < passcode.length) return plainText("settings", "Passcode digits remaining: {{count}}", { count: passcode.length - confirmation.length });
  return confirmation === passcode ? null : plainText("settings", "Passcode mismatch");
}

export function isValidRecoveryPassword(password: string): boolean {
  return password.length >= 6 && password.length <= 50;
}

function readNumber(key: string): number | null {
  try {
    const stored = localStorage.getItem(key);
    const value = stored === null ? null : (JSON.parse(stored) as unknown);
    return typeof value === "number" && Number.isFinite(value) ? value : null;
  } catch {
    return null;
  }
}

function write(key: string, value: number | null) {
  try {
    if (value === null) localStorage.removeItem(key);
    else localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Without storage the lockout lasts as long as the page.
  }
}

export const lockoutStorage = {
  tries: () => readNumber(TRIES_KEY) ?? 0,
  remaining: () => readNumber(DELAY_KEY),
  // The third wrong entry: the stored tries grow and the wait is 60 s per try.
  start(): number {
    const tries = lockoutStorage.tries();
    write(TRIES_KEY, tries + 1);
    const seconds = tries === 0 ? 60 : 60 * tries;
    write(DELAY_KEY, seconds);
    return seconds;
  },
  tick(remaining: number) {
    write(DELAY_KEY, remaining);
  },
  end() {
    write(TRIES_KEY, 0);
    write(DELAY_KEY, null);
  },
};
