// Clearing the history by period or entirely: the entries of the "Clear
// History" submenu, the confirmation texts and the command arguments.
import type { TextKey } from "../../i18n/Text";

export type DurationType = "hour" | "days" | "weeks" | "months" | "year";

export interface ClearEntry {
  durationType: DurationType;
  amount: string;
  kind: "recent" | "older" | "all";
}

const UNITS: Record<DurationType, [string, string]> = {
  hour: ["Hour", "Hours"], days: ["Day", "Days"], weeks: ["Week", "Weeks"], months: ["Month", "Months"], year: ["Year", "Years"],
};

export function unitWord(type: DurationType, amount: string): string {
  return UNITS[type][amount === "1" ? 0 : 1];
}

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
  const unit = unitWord(entry.durationType, entry.amount);
  if (entry.kind === "older") return `older then ${entry.amount} ${unit}`;
  return entry.amount === "1" ? `last ${unit}` : `last ${entry.amount} ${unit}`;
}

export interface Question {
  message: string;
  title: string;
  ok: string;
}

export function confirmation(entry: ClearEntry): Question {
  const title = `${entry.kind === "all" ? "Clear All" : "Clear"} Clipboard History`.trim();
  const values = `${entry.amount} ${unitWord(entry.durationType, entry.amount)}`;
  const message = entry.kind === "all" ? "Do you really want to remove ALL clipboard history items?"
    : entry.kind === "recent" ? `Do you want to remove all recent clipboard history older than ${values}`
      : `Do you want to remove clipboard history items older than ${values}`;
  return { message, title, ok: title };
}

export const SECOND_CONFIRMATION: Question = { message: "Please confirm your action!", title: "Confirm Clear All History", ok: "Confirm" };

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
