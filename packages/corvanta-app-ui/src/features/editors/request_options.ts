// Building the request options of the command, web request and scraper
// editors, the arguments of their runs, and reading their results.
import type { RequestOptions, TestResult, ToggledText } from "./types";
import { plainText } from "../../i18n/plain_text";
import type { TextKey } from "../../i18n/Text";

// An option object without `id` counts as absent.
export function present(option: ToggledText | undefined): ToggledText | null {
  return option && option.id ? option : null;
}

const trim = (text: string | undefined) => (typeof text === "string" ? text.trim() : text);

// The options as stored: typed values trimmed, every other key kept.
export function storedRequestOptions(options: RequestOptions): RequestOptions {
  const toggled = (option: ToggledText | undefined) => (option && option.id ? { ...option, value: trim(option.value) } : option);
  const auth = Object.fromEntries(Object.entries(options.auth ?? {}).map(([key, value]) => [key, key === "type" ? value : trim(value as string)]));
  return {
    ...options,
    headers: options.headers.map((header) => ({ ...header, name: header.name.trim(), value: header.value.trim() })),
    auth,
    filters: options.filters.map((filter) => ({ ...filter, value: filter.value.trim(), ...(filter.replace !== undefined && { replace: trim(filter.replace) }) })),
    scrapingRules: options.scrapingRules.map((rule) => ({
      ...rule, value: rule.value.trim(),
      ...Object.fromEntries((["filterText", "returnAttribute", "returnAttributeText", "replace"] as const)
        .filter((key) => rule[key] !== undefined).map((key) => [key, trim(rule[key])])),
    })),
    ...(options.outputTemplate !== undefined && { outputTemplate: toggled(options.outputTemplate) }),
    ...(options.outputRegexFilter !== undefined && { outputRegexFilter: toggled(options.outputRegexFilter) }),
  };
}

export function shellRun(command: string, options: RequestOptions) {
  const stored = storedRequestOptions(options);
  return { execCmd: command, outputTemplate: present(stored.outputTemplate), outputRegexFilter: present(stored.outputRegexFilter) };
}

export function webRequestRun(url: string, options: RequestOptions) {
  const { method, headers, filters, body, auth } = storedRequestOptions(options);
  return { request: { url: url.trim(), method, headers, filters, body, auth } };
}

export function scrapingRun(url: string, options: RequestOptions) {
  const { scrapingRules, scrapingOptions } = storedRequestOptions(options);
  return { request: { url: url.trim(), method: "GET", scrapingRules, scrapingOptions } };
}

export function missingOutputPlaceholder(options: RequestOptions): boolean {
  const template = present(options.outputTemplate);
  return template !== null && !(template.value ?? "").includes("{{output}}");
}

interface RunAnswer {
  body?: string | null; filteredBody?: string | null; scrappedBody?: string | null; status?: number | null;
  hasFiltersError?: boolean | null; hasRulesError?: boolean | null; foundCount?: number | null; contentType?: string | null;
}

// A web request's or a scraper's answer as the result area shows it.
export function resultFromAnswer(answer: RunAnswer): TestResult {
  return {
    body: answer.body ?? null, status: answer.status ?? null,
    hasFiltersError: answer.hasFiltersError ?? answer.hasRulesError ?? null, foundCount: answer.foundCount ?? null,
    filteredBody: answer.filteredBody ?? answer.scrappedBody ?? null, contentType: answer.contentType ?? null,
  };
}

// A rejected run shows as status 500 with the rejection's text.
export function resultFromRejection(error: unknown): TestResult {
  return { body: String(error), status: 500, hasFiltersError: null, foundCount: null, filteredBody: null, contentType: null };
}

export function resultFailed(result: TestResult): boolean {
  return Boolean(result.hasFiltersError) || (result.status ?? 0) >= 400;
}

// The result's badge: the filter error, the failing status, or the status.
export function resultBadge(result: TestResult): string {
  if (result.hasFiltersError) return plainText("dashboard", "filters error");
  if ((result.status ?? 0) >= 400) return plainText("dashboard", "{{status}} error", { status: result.status });
  return result.status === null ? "" : String(result.status);
}

const CONTENT_LANGUAGES: Record<string, string> = {
  "text/html": "html", "application/json": "json", "text/plain": "text", "text/xml": "xml", "application/xml": "xml",
  "application/javascript": "javascript", "application/x-javascript": "javascript", "text/css": "css",
  "text/markdown": "markdown", "application/x-json": "json", "application/x-www-form-urlencoded": "form",
};

export function contentLanguage(contentType: string | null): string {
  const bare = (contentType ?? "").split(";")[0].trim().toLowerCase();
  return CONTENT_LANGUAGES[bare] ?? "text";
}

export const COUNT_CHOICES: { label: TextKey<"dashboard"> | null; position: "first" | "last" | null; count: number | null }[] = [
  { label: "All (No Limit)", position: null, count: null },
  { label: "First Only", position: "first", count: null },
  { label: "Last Only", position: "last", count: null },
  ...[1, 2, 3, 4, 5, 10, 20].map((count) => ({ label: null, position: null, count })),
];

export function countButtonLabel(options: RequestOptions["scrapingOptions"]): string {
  if (options.returnPosition === "first") return plainText("dashboard", "First Only");
  if (options.returnPosition === "last") return plainText("dashboard", "Last Only");
  return options.returnCount ? plainText("dashboard", "Limit: {{count}}", { count: options.returnCount }) : plainText("dashboard", "All");
}

export const SEPARATORS: { value: string; name: string; label: TextKey<"dashboard"> }[] = [
  { value: "newline", name: "New Line", label: "New Line (\\n)" },
  { value: "tab", name: "Tab", label: "Tab (\\t)" },
  { value: "comma", name: "Comma", label: "Comma (,)" },
  { value: "semicolon", name: "Semicolon", label: "Semicolon (;)" },
  { value: "pipe", name: "Pipe", label: "Pipe (|)" },
  { value: "space", name: "Space", label: "Space (' ')" },
];

// The separator menu: only for text results with no position and a count
// other than one.
export function showsSeparator(options: RequestOptions["scrapingOptions"]): boolean {
  return options.returnType === "Text" && !options.returnPosition && options.returnCount !== 1;
}

export function moveEntry<T>(list: T[], index: number, delta: -1 | 1): T[] {
  const target = index + delta;
  if (target < 0 || target >= list.length) return list;
  const next = [...list];
  [next[index], next[target]] = [next[target], next[index]];
  return next;
}
