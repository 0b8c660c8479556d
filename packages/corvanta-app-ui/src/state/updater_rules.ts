// The rules of the update check that need no back end.
export const REMIND_LATER_KEY = "updaterRemindLater";
export const SKIP_VERSION_KEY = "updaterSkipVersion";
const REMIND_AFTER_DAYS = 3;

// Dotted version numbers compared part by part; a missing part counts as 0.
export function compareVersions(a: string, b: string): number {
  const parts = (version: string) => version.replace(/^v/i, "").split(/[.+-]/).map((part) => Number.parseInt(part, 10) || 0);
  const left = parts(a);
  const right = parts(b);
  for (let i = 0; i < Math.max(left.length, right.length); i++) {
    const difference = (left[i] ?? 0) - (right[i] ?? 0);
    if (difference !== 0) return Math.sign(difference);
  }
  return 0;
}

export function isoDate(date: Date): string {
  const pad = (value: number) => String(value).padStart(2, "0");
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

export function remindLaterDate(today: Date): string {
  const later = new Date(today);
  later.setDate(later.getDate() + REMIND_AFTER_DAYS);
  return isoDate(later);
}

export interface SkipFacts {
  today: string;
  remindLater: string | null;
  skipVersion: string | null;
}

// A manual check never skips; an automatic one skips while the reminder
// waits, and for the skipped version or an older one.
export function shouldSkipVersionCheck(version: string, isManual: boolean, facts: SkipFacts): boolean {
  if (isManual) return false;
  if (facts.remindLater && facts.today < facts.remindLater) return true;
  return !!facts.skipVersion && compareVersions(facts.skipVersion, version) >= 0;
}

// "16 December, 2026" from a date that begins "2026-12-16".
export function releaseDateText(date: string): { long: string; iso: string } {
  const iso = date.slice(0, 10);
  const [year, month, day] = iso.split("-").map(Number);
  if (!year || !month || !day) return { long: "", iso: "" };
  const name = new Date(Date.UTC(year, month - 1, day)).toLocaleString("en", { month: "long", timeZone: "UTC" });
  return { long: `${String(day).padStart(2, "0")} ${name}, ${year}`, iso };
}
