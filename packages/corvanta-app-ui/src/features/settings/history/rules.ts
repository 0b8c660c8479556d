// The plain rules of the history settings screen.
import { CATALOGUE } from "../../history";
import { SPECIAL_PASTE_CATEGORIES, SPECIAL_PASTE_OPERATIONS } from "../../../state/settings/keys";

export const MAX_DETECT_LANGUAGES = 7;
export const HISTORY_LIMITS = [100, 250, 500, 1000, 2500, 5000, 10000];

// Trimmed, runs of line breaks folded into one, no final line break.
export function cleanListText(text: string): string {
  return text.trim().replace(/(\r?\n)+/g, "\n").replace(/\n$/, "");
}

// Each word keeps its first and last character; short words keep the first.
export function maskWords(text: string): string {
  const maskWord = (word: string) =>
    word.length > 2 ? `${word[0]}${"•".repeat(word.length - 2)}${word[word.length - 1]}` : `${word[0]}•`;
  return text.split("\n").map((line) => line.split(/\s+/).filter(Boolean).map(maskWord).join(" ")).join("\n");
}

export type ClearUnit = "days" | "weeks" | "months" | "year";
export const CLEAR_UNITS: readonly ClearUnit[] = ["days", "weeks", "months", "year"];

export function autoClearAmounts(unit: string): number[] {
  switch (unit) {
    case "days": return [1, 2, 3, 4, 5, 6];
    case "weeks": return [1, 2, 3];
    case "year": return [1, 2];
    default: return [1, 3, 6, 8];
  }
}

// The value of a length field: empty is 0, a negative number stays until
// the field loses the focus.
export function lengthFromField(text: string): number | null {
  if (text.trim() === "") return 0;
  const value = Number(text);
  return Number.isFinite(value) ? Math.trunc(value) : null;
}

// The minimum lines of detection: empty is 0, a non-zero whole number is
// itself, anything else is ignored.
export function minLinesFromField(text: string): number | null {
  if (text.trim() === "") return 0;
  const value = Number.parseInt(text, 10);
  return Number.isInteger(value) && value !== 0 ? value : null;
}

export function startingPriority(stored: readonly string[], enabled: readonly string[]): string[] {
  return stored.some((language) => language.trim() !== "") ? [...stored] : [...enabled];
}

// Toggles a detection language; an eighth one is refused (null).
export function toggleLanguage(enabled: readonly string[], priority: readonly string[], language: string) {
  if (enabled.includes(language)) {
    return { enabled: enabled.filter((item) => item !== language), priority: priority.filter((item) => item !== language) };
  }
  if (enabled.length >= MAX_DETECT_LANGUAGES) return null;
  return { enabled: [...enabled, language], priority: [...priority.filter((item) => item !== language), language] };
}

export function moveItem<T>(list: readonly T[], from: number, to: number): T[] {
  const moved = [...list];
  const [item] = moved.splice(from, 1);
  moved.splice(to, 0, item);
  return moved;
}

// Operations of each special copy/paste category, in menu order.
export const CATEGORY_OPERATIONS: Record<string, readonly string[]> = Object.fromEntries(CATALOGUE.map((category) =>
  [category.id, [...category.transforms, ...(category.subcategories ?? []).flatMap((sub) => sub.transforms)].map((op) => op.id)]));

export function orderedCategories(stored: readonly string[]): string[] {
  const first = stored.length > 0 ? stored.filter((id) => SPECIAL_PASTE_CATEGORIES.includes(id)) : SPECIAL_PASTE_CATEGORIES;
  return [...first, ...SPECIAL_PASTE_CATEGORIES.filter((id) => !first.includes(id))];
}

export function toggleCategory(order: readonly string[], enabled: readonly string[], category: string, on: boolean) {
  const operations = CATEGORY_OPERATIONS[category] ?? [];
  if (on) {
    return { order: order.includes(category) ? [...order] : [...order, category],
      enabled: [...enabled, ...operations.filter((id) => !enabled.includes(id))] };
  }
  return { order: order.filter((id) => id !== category), enabled: enabled.filter((id) => !operations.includes(id)) };
}

export function toggleOperation(enabled: readonly string[], operation: string): string[] {
  return enabled.includes(operation) ? enabled.filter((id) => id !== operation) : [...enabled, operation];
}

export function enabledCount(category: string, enabled: readonly string[]): string {
  const operations = CATEGORY_OPERATIONS[category] ?? [];
  return `${operations.filter((id) => enabled.includes(id)).length}/${operations.length}`;
}

export function enableAll() {
  return { order: [...SPECIAL_PASTE_CATEGORIES], enabled: [...SPECIAL_PASTE_OPERATIONS] };
}
