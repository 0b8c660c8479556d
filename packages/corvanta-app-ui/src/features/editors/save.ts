// Saving an edited clip: the kind's checks (which never run the clip), then
// the writes in their order. A stop answers the confirmation text instead.
import { call } from "../../bridge";
import { updateItem } from "./commands";
import type { Kind } from "./kinds";
import { holdsOneLink } from "./links";
import { checkFields } from "./placeholders";
import { missingOutputPlaceholder, storedRequestOptions } from "./request_options";
import { confirmationText, type SaveStops } from "./save_decision";
import type { FormTemplateOptions, ItemOptions, RequestOptions } from "./types";

// The last Test Run: what ran and whether it failed.
export interface LastTest {
  signature: string;
  failed: boolean;
  status: number | null;
  filtersError: boolean;
}

export interface SaveInput {
  itemId: string;
  kind: Kind;
  value: string;
  itemOptions: ItemOptions;
  requestOptions: RequestOptions;
  formTemplate: FormTemplateOptions;
  lastTest: LastTest | null;
  datePlaceholders: boolean;
  asIs: boolean;
}

export type SaveOutcome = { saved: boolean } | { confirm: string };

// What a run depends on: the value and the request options.
export function runSignature(value: string, options: RequestOptions): string {
  return JSON.stringify([value.trim(), storedRequestOptions(options)]);
}

async function checkStops(input: SaveInput, value: string): Promise<{ stops: SaveStops; pathType?: string }> {
  const { kind } = input;
  const failedTest = input.lastTest?.failed && input.lastTest.signature === runSignature(value, input.requestOptions) ? input.lastTest : null;
  if (kind === "isTemplate") {
    const check = checkFields(value, input.formTemplate.templateOptions, { datePlaceholders: input.datePlaceholders });
    return check.hasErrors ? { stops: { template: { noPlaceholders: check.found.length === 0, missing: check.missing.length } } } : { stops: {} };
  }
  if (kind === "isForm") {
    const { openUrl, isOpenUrlDisabled } = input.formTemplate.formOptions;
    return { stops: { link: Boolean(openUrl) && !isOpenUrlDisabled && !holdsOneLink(openUrl ?? "") } };
  }
  if (kind === "isLink") return { stops: { link: !holdsOneLink(value) } };
  if (kind === "isPath") {
    try {
      return { stops: {}, pathType: String(await call("path_type_check", { path: value })) };
    } catch {
      return { stops: { path: true } };
    }
  }
  if (kind === "isCommand") {
    if (missingOutputPlaceholder(input.requestOptions)) return { stops: { template: "error" } };
    return { stops: { command: Boolean(failedTest) } };
  }
  if ((kind === "isWebRequest" || kind === "isWebScraping") && failedTest) {
    return { stops: { requestStatus: failedTest.status ?? 500, filtersError: failedTest.filtersError } };
  }
  return { stops: {} };
}

export async function saveClip(input: SaveInput): Promise<SaveOutcome> {
  const value = input.itemOptions.autoTrimSpaces === false ? input.value : input.value.trim();
  let pathType: string | undefined;
  if (input.asIs) {
    if (input.kind === "isPath") pathType = "Error";
  } else {
    const checked = await checkStops(input, value);
    const text = confirmationText(checked.stops);
    if (text) return { confirm: text };
    pathType = checked.pathType;
  }
  return { saved: await writeClip(input, value, pathType) };
}

async function writeClip(input: SaveInput, value: string, pathType: string | undefined): Promise<boolean> {
  const { kind, itemId } = input;
  if (kind === "isForm" || kind === "isTemplate") {
    const options = {
      ...input.formTemplate,
      templateOptions: input.formTemplate.templateOptions.map((field) => ({ ...field, defaultValue: field.value })),
    };
    const written = await updateItem(itemId, {
      formTemplateOptions: JSON.stringify(options), isForm: kind === "isForm", isTemplate: kind === "isTemplate",
    });
    if (!written) return false;
  }
  const runs = kind === "isCommand" || kind === "isWebRequest" || kind === "isWebScraping";
  if (runs && !(await updateItem(itemId, { requestOptions: JSON.stringify(storedRequestOptions(input.requestOptions)) }))) return false;
  const fields: Record<string, unknown> = { value };
  if (Object.keys(input.itemOptions).length > 0) fields.itemOptions = JSON.stringify(input.itemOptions);
  if (runs) fields[kind] = true;
  if (kind === "isPath" && pathType) fields.pathType = pathType;
  return updateItem(itemId, fields);
}
