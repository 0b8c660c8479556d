// Clearing the history by period or entirely: the entries of the "Clear
// History" submenu, the confirmation texts and the command arguments.
import type { TextKey } from "../../i18n/Text";
import { plainText } from "../../i18n/plain_text";

export type DurationType = "hour" | "days" | "weeks" | "months" | "year";

export interface ClearEntry {
  durationType: DurationType;
  amount: string;
  kind: "recent" | "older" | "all";
}

// Each unit counted three ways, with the language's plural forms.
const UNITS: Record<DurationType, { last: TextKey<"contextMenus">; older: TextKey<"contextMenus">; period: TextKey<"contextMenus"> }> = {
  hour: { last: "last {{count}} Hours", older: "older then {{count}} Hours", period: "{{count}} Hours" },
  days: { last: "last {{count}} Days", older: "older then {{count}} Days", period: "{{count}} Days" },
  weeks: { last: "last {{count}} Weeks", older: "older then {{count}} Weeks", period: "{{count}} Weeks" },
  months: { last: "last {{count}} Months", older: "older then {{count}} Months", period: "{{count}} Months" },
  year: { last: "last {{count}} Years", older: "older then {{count}} Years", period: "{{count}} Years" },
};

const counted = (key: TextKey<"contextMenus">, amount: string) => plainText("contextMenus", key, { count: Number(amount) });

const group = (durationType: DurationType, amounts: number[], kind: "recent" | "older"): ClearEntry[] =>
  amounts.map((amount) => ({ durationType, amount: String(amount), kind }));

export const CLEAR_GROUPS: { label: TextKey<"contextMenus">; entries: ClearEntry[] }[] = [
  { label: "Days", entries: group("days", [1, 3, 5, 7], "recent") },
  { label: "Weeks", entries: group("weeks", [1, 2, 3, 4], "recent") },
  { label: "Months", entries: group("months", [1, 2, 3, 6], "recent") },
  { label: "Years", entries: group("year", [1, 2, 3], "recent") },
];

export const OLDER_GROUPS: { label: TextKey<"contextMenus">; entries: ClearEntry[] }[] = CLEAR_GROUPS.map(({ label, entries }) => ({
  label, entries: entries.map((entry) => ({ ...entry, kind: "older" as const })),
}));

export const HOUR_ENTRIES = group("hour", [1, 2], "recent");
export const CLEAR_ALL: ClearEntry = { durationType: "days", amount: "0", kind: "all" };

// "last Day", "last 3 Days", "older then 1 Year".
export function entryLabel(entry: ClearEntry): string {
  const unit = UNITS[entry.durationType];
  return counted(entry.kind === "older" ? unit.older : unit.last, entry.amount);
}

export interface Question {
  message: string;
  title: string;
  ok: string;
}

export function confirmation(entry: ClearEntry): Question {
  const title = plainText("contextMenus", entry.kind === "all" ? "Clear All Clipboard History" : "Clear Clipboard History");
  const period = counted(UNITS[entry.durationType].period, entry.amount);
  const message = entry.kind === "all" ? plainText("contextMenus", "Do you really want to remove ALL clipboard history items?")
    : plainText("contextMenus", entry.kind === "recent" ? "Do you want to remove all recent clipboard history older than {{period}}"
      : "Do you want to remove clipboard history items older than {{period}}", { period });
  return { message, title, ok: title };
}

export const secondConfirmation = (): Question => ({
  message: plainText("contextMenus", "Please confirm your action!"),
  title: plainText("contextMenus", "Confirm Clear All History"),
  ok: plainText("contextMenus", "Confirm"),
});

export type ClearCommand =
  | { name: "clear_recent_clipboard_history"; args: { durationType: string; duration: string; keepPinned?: boolean; keepStarred?: boolean } }
  | { name: "clear_clipboard_history_older_than"; args: { durationType: string; olderThen: string; keepPinned?: boolean; keepStarred?: boolean } };

// Both windows send the keep flags: clearing must never remove pinned or
// starred entries against the user's setting.
export function clearCommand(entry: ClearEntry, keep: { keepPinned: boolean; keepStarred: boolean }): ClearCommand {
  if (entry.kind === "recent") {
    return { name: "clear_recent_clipboard_history", args: { durationType: entry.durationType, duration: entry.amount, ...keep } };
  }
  return { name: "clear_clipboard_history_older_than", args: { durationType: entry.durationType, olderThen: entry.amount, ...keep } };
}
