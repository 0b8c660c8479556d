// The start-up steps every page shares, the quick-paste page included: the
// settings reply applied, the lock raised, the system type read safely.
import { safeOsType } from "../bridge";
import { setSignal } from "../state/signal_store";
import { loadSettingsReply, parseStartReply, plainSetters, settings, type StartReply } from "../state/settings";
import { applyStoredLanguage } from "../state/language";

// On Windows a paste needs a moment: a stored delay of exactly 0 becomes 2.
export async function applyPasteDelayRule(os: string, reply: StartReply) {
  if (os === "windows" && reply.settings?.copyPasteDelay?.valueInt === 0) await plainSetters.setCopyPasteDelay(2);
}

export function raiseLockAtStart() {
  const { isAppLocked, isScreenLockPassCodeRequireOnStart } = settings();
  if (isAppLocked || isScreenLockPassCodeRequireOnStart) setSignal("isAppLocked", true);
}

// Parses the reply and applies it; a parse error leaves the defaults.
export async function applyStartReply(text: unknown, errorLine: string): Promise<StartReply | null> {
  let reply: StartReply;
  try {
    reply = parseStartReply(text);
  } catch (error) {
    console.error(errorLine, error);
    return null;
  }
  await applyStoredLanguage(reply.settings?.userSelectedLanguage?.valueText);
  loadSettingsReply(reply);
  await applyPasteDelayRule(safeOsType(), reply);
  return reply;
}
