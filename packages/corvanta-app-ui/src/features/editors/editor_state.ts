// The editor's state when it opens: the stored JSON columns merged over
// defaults; a column that does not parse keeps the defaults (and is logged).
import type { FormTemplateOptions, ItemOptions, RequestOptions, TestResult } from "./types";

export const defaultItemOptions = (): ItemOptions => ({ autoTrimSpaces: true });

export const defaultRequestOptions = (): RequestOptions => ({
  method: "GET", headers: [], body: "", scrapingRules: [],
  scrapingOptions: { returnType: "Text", returnSeparator: null, returnCount: null }, filters: [], auth: {},
});

export const defaultFormTemplateOptions = (): FormTemplateOptions => ({ templateOptions: [], formOptions: { fields: [] } });

export const emptyTestResult = (): TestResult => ({
  body: null, status: null, hasFiltersError: null, foundCount: null, filteredBody: null, contentType: null,
});

function parseObject(text: string | null | undefined, column: string): Record<string, unknown> | null {
  if (!text) return null;
  try {
    const parsed: unknown = JSON.parse(text);
    if (parsed && typeof parsed === "object" && !Array.isArray(parsed)) return parsed as Record<string, unknown>;
  } catch {
    // logged below
  }
  console.error(`Unreadable ${column} of the clip; the defaults stay`);
  return null;
}

export function readItemOptions(text: string | null | undefined): ItemOptions {
  return { ...defaultItemOptions(), ...parseObject(text, "itemOptions") };
}

export function readRequestOptions(text: string | null | undefined): RequestOptions {
  const stored = parseObject(text, "requestOptions") ?? {};
  const defaults = defaultRequestOptions();
  return {
    ...defaults, ...stored,
    scrapingOptions: { ...defaults.scrapingOptions, ...(stored.scrapingOptions as object | undefined) },
  } as RequestOptions;
}

export function readFormTemplateOptions(text: string | null | undefined): FormTemplateOptions {
  const stored = parseObject(text, "formTemplateOptions") ?? {};
  const form = (stored.formOptions ?? {}) as Partial<FormTemplateOptions["formOptions"]>;
  return {
    ...stored,
    templateOptions: Array.isArray(stored.templateOptions) ? stored.templateOptions : [],
    formOptions: { ...form, fields: Array.isArray(form.fields) ? form.fields : [] },
  } as FormTemplateOptions;
}
