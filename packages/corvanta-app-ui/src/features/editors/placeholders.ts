// Template placeholders ("{{name}}") and the check of a template's fields.
import type { TemplateField } from "./types";

const PLACEHOLDER = /\{\{([^{}]+)\}\}/g;
const DATE_NAME = /^(?:date|time|datetime)(?::.*)?$/is;

// The names of the text in order: line breaks removed, trimmed.
export function placeholderNames(text: string): string[] {
  return [...text.matchAll(PLACEHOLDER)].map((match) => match[1].replace(/[\r\n]/g, "").trim()).filter(Boolean);
}

// The text cut at its placeholders, for drawing each one as a chip.
export type TemplatePiece = { text: string } | { name: string };

export function templatePieces(text: string): TemplatePiece[] {
  const pieces: TemplatePiece[] = [];
  let last = 0;
  for (const match of text.matchAll(PLACEHOLDER)) {
    const name = match[1].replace(/[\r\n]/g, "").trim();
    if (!name) continue;
    if (match.index > last) pieces.push({ text: text.slice(last, match.index) });
    pieces.push({ name });
    last = match.index + match[0].length;
  }
  if (last < text.length) pieces.push({ text: text.slice(last) });
  return pieces;
}

export function isDatePlaceholder(name: string): boolean {
  return DATE_NAME.test(name.trim());
}

export interface FieldCheckOptions {
  datePlaceholders: boolean;
  // Names of enabled global templates that count as fields (the fill panel).
  globalNames?: string[];
}

export interface FieldCheck {
  found: string[];
  missing: string[];
  // Names no field supplies that an enabled global template does (listed once).
  supplied: string[];
  hasErrors: boolean;
  fields: TemplateField[];
}

const missingName = (name: string) => (name.toLowerCase() === "clipboard" ? "Clipboard" : name);

export function checkFields(text: string, fields: TemplateField[], options: FieldCheckOptions): FieldCheck {
  const names = placeholderNames(text);
  const found = names.map((name) => name.toLowerCase());
  const labels = new Set(fields.map((field) => field.label.trim().toLowerCase()));
  const globals = new Set((options.globalNames ?? []).map((name) => name.toLowerCase()));
  const missing: string[] = [];
  const supplied: string[] = [];
  const listOnce = (list: string[], name: string) => { if (!list.some((known) => known.toLowerCase() === name.toLowerCase())) list.push(name); };
  for (const name of names) {
    const lower = name.toLowerCase();
    if (labels.has(lower) || (options.datePlaceholders && isDatePlaceholder(name))) continue;
    if (globals.has(lower)) listOnce(supplied, name);
    else listOnce(missing, missingName(name));
  }
  return {
    found, missing, supplied, hasErrors: names.length === 0 || missing.length > 0,
    fields: fields.map((field) => ({ ...field, isFound: found.includes(field.label.trim().toLowerCase()) })),
  };
}

const escapeRegex = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// Deletes every placeholder of the name (spaces inside the braces allowed,
// letter case ignored).
export function removePlaceholder(text: string, name: string): string {
  return text.replace(new RegExp(`\\{\\{\\s*${escapeRegex(name.trim())}\\s*\\}\\}`, "gi"), "");
}

export function removeAllPlaceholders(text: string): string {
  return text.replace(/\{\{[\s\S]*?\}\}/g, "");
}

const sameLabel = (a: string, b: string) => a.trim().toLowerCase() === b.trim().toLowerCase();

// A label edited to one another field has gets a space and its position.
export function uniqueLabel(label: string, fields: { label: string }[], index: number): string {
  const taken = fields.some((field, at) => at !== index && sameLabel(field.label, label));
  return taken ? `${label} ${index + 1}` : label;
}

// A missing name added as a field while a field already has that label:
// the label followed by the count of fields + 1, and the uniqueness note.
export function labelForMissing(name: string, fields: { label: string }[]): { label: string; clash: boolean } {
  const clash = fields.some((field) => sameLabel(field.label, name));
  return { label: clash ? `${name} ${fields.length + 1}` : name, clash };
}

// Deleting an option of a select: deleting the default makes the previous
// option, else the next one, the default.
export function deleteSelectOption(options: string[], current: string, deleted: string): { options: string[]; value: string } {
  const at = options.indexOf(deleted);
  const rest = options.filter((option) => option !== deleted);
  if (current !== deleted) return { options: rest, value: current };
  return { options: rest, value: options[at - 1] ?? options[at + 1] ?? "" };
}

// The clipboard field's preview mask: words longer than two characters keep
// their first and last character; shorter words stay as they are.
export function maskClipboardText(text: string): string {
  return text.split("\n").map((line) => line.split(/\s+/).filter(Boolean).map((word) => {
    const chars = [...word];
    return chars.length > 2 ? chars[0] + "\u2022".repeat(chars.length - 2) + chars[chars.length - 1] : word;
  }).join(" ")).join("\n");
}

// Their labels become the placeholders of the template, so they stay as they
// are in every language.
export const COMMON_FIELDS: [string, TemplateField["type"]][] = [
  ["Email", "text"], ["Login", "text"], ["Username", "text"], ["Password", "password"], ["Title", "text"],
  ["Textarea", "textarea"], ["Phone", "text"], ["Website", "text"], ["Date", "text"], ["Name", "text"],
  ["First Name", "text"], ["Last Name", "text"], ["Company", "text"], ["Address", "text"], ["City", "text"], // text-check: data
  ["State", "text"], ["Zip", "text"], ["Country", "text"], ["Province", "text"], ["Text", "text"], ["Number", "number"],
  ["Credit Card", "creditcard"], ["CVV Code", "passwordCode"], ["Exp. Date", "text"], ["Secret", "password"], // text-check: data
  ["License Key", "password"], ["Occupation", "text"], ["Gender", "text"], ["Age", "text"], ["Description", "text"], // text-check: data
  ["Birthdate", "text"], ["API Key", "password"], ["SSN", "password"], ["Custom", "text"],
];
