// The stored option records of a clip, as the editors read and write them.

export type KeyPress = "Tab" | "Enter" | "TabTab" | "TabTabTab" | "EnterEnter" | "TabEnter" | "TabTabEnter";

export interface ItemOptions {
  autoTrimSpaces?: boolean;
  pressKeysAfterPaste?: KeyPress;
  noLinkCard?: boolean;
  [key: string]: unknown;
}

export type FieldType = "text" | "textarea" | "select" | "number" | "password" | "passwordCode" | "creditcard";

export interface TemplateField {
  id: string;
  label: string;
  type: FieldType;
  value: string;
  defaultValue?: string;
  isEnable: boolean;
  isGlobal?: boolean;
  isValueMasked?: boolean;
  isLabelOnTop?: boolean;
  selectOptions?: string[];
  isFound?: boolean;
}

export interface FormField {
  id: string;
  label: string;
  type: FieldType | "section";
  value: string;
  isEnable: boolean;
  pressKeysAfterPaste?: KeyPress | null;
  isPressKeysOnly?: boolean;
  isDelayOnly?: boolean;
  isLabelOnTop?: boolean;
  isLabelHidden?: boolean;
}

export interface FormTemplateOptions {
  templateOptions: TemplateField[];
  formOptions: { fields: FormField[]; openUrl?: string | null; isOpenUrlDisabled?: boolean };
}

export interface Header { id: string; name: string; value: string; isEnable: boolean }
export type FilterType = "dotpathjson" | "jsonpath" | "regex" | "regexreplace" | "removequotes";
export interface Filter { id: string; filterType: FilterType; value: string; replace?: string; isEnable: boolean }
export type RuleType = "cssselector" | "regexfind" | "regexmatch" | "regexmatchfoundgroup" | "regexreplace";
export interface ScrapingRule {
  id: string; ruleType: RuleType; value: string; filterText?: string; returnAttribute?: string;
  returnAttributeText?: string; replace?: string; isEnable: boolean;
}
export interface ScrapingOptions {
  returnType: "Text" | "Array";
  returnSeparator: string | null;
  returnPosition?: "first" | "last" | null;
  returnCount: number | null;
}
export type AuthType = "Basic Password" | "Bearer Token" | "API Key";
export interface Auth {
  type?: AuthType; isEnable?: boolean; basicUsername?: string; basicPassword?: string; bearerToken?: string;
  apiKey?: string; apiValue?: string;
}
// An option object without `id` counts as absent.
export interface ToggledText { id?: string; value?: string; isEnable?: boolean }

export type Method = "GET" | "POST" | "PUT" | "DELETE" | "HEAD";

export interface RequestOptions {
  method: Method;
  headers: Header[];
  body: string;
  auth: Auth;
  filters: Filter[];
  scrapingRules: ScrapingRule[];
  scrapingOptions: ScrapingOptions;
  outputTemplate?: ToggledText;
  outputRegexFilter?: ToggledText;
  [key: string]: unknown;
}

export interface TestResult {
  body: string | null;
  status: number | null;
  hasFiltersError: boolean | null;
  foundCount: number | null;
  filteredBody: string | null;
  contentType: string | null;
}
