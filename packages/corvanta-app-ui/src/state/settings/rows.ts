// Settings rows to store values and back.
import type { SettingRow } from "../../bridge";
import {
  kindOf, SETTING_KEYS, SPECIAL_PASTE_CATEGORIES, SPECIAL_PASTE_OPERATIONS,
  type GlobalTemplate, type SettingKey, type SettingsValues,
} from "./keys";

export type SettingRows = Record<string, SettingRow | undefined>;

export function splitList(text: string): string[] {
  return text.split(",").filter((entry) => entry !== "");
}

export function joinList(entries: readonly string[]): string {
  return entries.filter((entry) => entry !== "").join(",");
}

// A stored template list; anything but an array becomes an empty list.
export function parseTemplates(text: string, errorLine: string): GlobalTemplate[] {
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? (parsed as GlobalTemplate[]) : [];
  } catch (error) {
    console.error(errorLine, error);
    return [];
  }
}

// Lists that load their full default when the row is missing or empty.
const FULL_WHEN_EMPTY: Partial<Record<SettingKey, readonly string[]>> = {
  enabledSpecialPasteOperations: SPECIAL_PASTE_OPERATIONS,
  specialPasteCategoriesOrder: SPECIAL_PASTE_CATEGORIES,
};

function loadOne(key: SettingKey, row: SettingRow | undefined): unknown {
  switch (kindOf(key)) {
    case "bool":
      return row?.valueBool;
    case "int":
    case "nullableInt":
      return row?.valueInt;
    case "text":
    case "nullableText":
      return row?.valueText;
    case "list": {
      const entries = typeof row?.valueText === "string" ? splitList(row.valueText) : [];
      const full = FULL_WHEN_EMPTY[key];
      if (full && entries.length === 0) return [...full];
      return typeof row?.valueText === "string" ? entries : undefined;
    }
    case "json":
      return typeof row?.valueText === "string"
        ? parseTemplates(row.valueText, "Error parsing globalTemplates from storage during initSettings:")
        : undefined;
  }
}

// The store values of the loaded rows; a missing row or field is left out,
// so the default stays.
export function valuesFromRows(rows: SettingRows, analyticsIgnored: boolean): Partial<SettingsValues> {
  const values: Partial<Record<SettingKey, unknown>> = {};
  for (const key of SETTING_KEYS) {
    const value = loadOne(key, rows[key]);
    if (value !== undefined && value !== null) values[key] = value;
  }
  values.isAnonymousAnalyticsEnabled = rows.isAnonymousAnalyticsEnabled?.valueBool !== false && !analyticsIgnored;
  return values as Partial<SettingsValues>;
}

// The row written for a value: its type decides the field.
export function rowFor(name: string, value: unknown): SettingRow {
  if (typeof value === "boolean") return { name, valueBool: value };
  if (typeof value === "string") return { name, valueText: value };
  if (typeof value === "number") return { name, valueInt: value };
  return { name, valueInt: null, valueText: null, valueBool: null };
}

// The store value for a written value: list and template texts are read back.
export function storeValueFor(key: SettingKey, value: unknown): unknown {
  if (typeof value !== "string") return value;
  if (kindOf(key) === "list") return splitList(value);
  if (kindOf(key) === "json") return parseTemplates(value, "Failed to parse globalTemplates from settings:");
  return value;
}

// A value written to the back end: lists as joined text, templates as JSON.
export function writtenValueFor(key: SettingKey, value: unknown): unknown {
  if (Array.isArray(value) && kindOf(key) === "list") return joinList(value as string[]);
  if (Array.isArray(value) && kindOf(key) === "json") return JSON.stringify(value);
  return value;
}

// Whether a value announced by another window fits the key's kind.
export function fitsKind(key: SettingKey, value: unknown): boolean {
  switch (kindOf(key)) {
    case "bool":
      return typeof value === "boolean";
    case "int":
      return typeof value === "number" && Number.isFinite(value);
    case "nullableInt":
      return value === null || (typeof value === "number" && Number.isFinite(value));
    case "text":
      return typeof value === "string";
    case "nullableText":
      return value === null || typeof value === "string";
    case "list":
      return Array.isArray(value) && value.every((entry) => typeof entry === "string");
    case "json":
      return Array.isArray(value);
  }
}

export function sameValue(a: unknown, b: unknown): boolean {
  if (Array.isArray(a) && Array.isArray(b)) return JSON.stringify(a) === JSON.stringify(b);
  return Object.is(a, b);
}

// The typed value of a key, for callers that hold a plain key.
export type ValueOf<K extends SettingKey> = SettingsValues[K];
