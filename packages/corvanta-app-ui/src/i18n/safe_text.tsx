// Translated texts as elements: only "br", "strong", "b" and "i" become
// markup, and every interpolated value is inserted as text, so a tab, clip
// or file name can never become markup.
import { Fragment, createElement, type ReactNode } from "react";

const ALLOWED = new Set(["br", "strong", "b", "i"]);
const TOKEN = /<br\s*\/?>|<(\/?)(strong|b|i)>|\{\{\s*([\w.]+)\s*(?:,[^}]*)?\}\}/gi;

export type TextValues = Record<string, unknown>;

interface Open {
  tag: string;
  children: ReactNode[];
}

function valueText(value: unknown): string {
  if (value === undefined || value === null) return "";
  return typeof value === "object" ? JSON.stringify(value) : String(value);
}

function closeTo(stack: Open[], tag: string, source: string): boolean {
  const at = stack.map((open) => open.tag).lastIndexOf(tag);
  if (at <= 0) {
    stack[stack.length - 1].children.push(source);
    return false;
  }
  while (stack.length > at) {
    const done = stack.pop()!;
    const parent = stack[stack.length - 1];
    parent.children.push(createElement(done.tag, { key: parent.children.length }, ...done.children));
  }
  return true;
}

// Turns a text with markup and "{{name}}" placeholders into nodes.
export function renderTemplate(template: string, values: TextValues = {}): ReactNode[] {
  const stack: Open[] = [{ tag: "", children: [] }];
  let last = 0;
  for (const match of template.matchAll(TOKEN)) {
    const top = () => stack[stack.length - 1].children;
    if (match.index > last) top().push(template.slice(last, match.index));
    last = match.index + match[0].length;
    const [source, closing, tag, name] = match;
    if (name !== undefined) top().push(name in values ? valueText(values[name]) : source);
    else if (!tag) top().push(createElement("br", { key: top().length }));
    else if (closing) closeTo(stack, tag.toLowerCase(), source);
    else if (ALLOWED.has(tag.toLowerCase())) stack.push({ tag: tag.toLowerCase(), children: [] });
  }
  if (last < template.length) stack[stack.length - 1].children.push(template.slice(last));
  // Unclosed tags keep their content as plain text.
  while (stack.length > 1) {
    const open = stack.pop()!;
    stack[stack.length - 1].children.push(`<${open.tag}>`, ...open.children);
  }
  return stack[0].children;
}

export function SafeMarkup({ template, values }: { template: string; values?: TextValues }) {
  return createElement(Fragment, null, ...renderTemplate(template, values));
}
