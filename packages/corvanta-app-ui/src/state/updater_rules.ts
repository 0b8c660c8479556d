// The rules of the update check that need no back end.
export const REMIND_LATER_KEY = "updaterRemindLater";
export const SKIP_VERSION_KEY = "updaterSkipVersion";
const REMIND_AFTER_DAYS = 3;

const FULL_VERSION = /^\d+\.\d+\.\d+$/;

// Whether a stored skip covers the offered version: the same text, or a
// skip of three dot-separated numbers that is not older (compared part by
// part over the skip's parts). Any other stored text covers only itself.
export function skipCovers(skipVersion: string, offered: string): boolean {
  if (skipVersion === offered) return true;
  if (!FULL_VERSION.test(skipVersion)) return false;
  const offeredParts = offered.split(".");
  for (const [index, part] of skipVersion.split(".").entries()) {
    const difference = Number.parseInt(part, 10) - (Number.parseInt(offeredParts[index] ?? "", 10) || 0);
    if (difference !== 0) return difference > 0;
  }
  return true;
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
  return !!facts.skipVersion && skipCovers(facts.skipVersion, version);
}

// "16 December, 2026" from a date that begins "2026-12-16".
export function releaseDateText(date: string): { long: string; iso: string } {
  const iso = date.slice(0, 10);
  const [year, month, day] = iso.split("-").map(Number);
  if (!year || !month || !day) return { long: "", iso: "" };
  const name = new Date(Date.UTC(year, month - 1, day)).toLocaleString("en", { month: "long", timeZone: "UTC" });
  return { long: `${String(day).padStart(2, "0")} ${name}, ${year}`, iso };
}
