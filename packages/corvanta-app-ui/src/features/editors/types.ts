// The stored option records of a clip, as the editors read and write them:
// the back end's records of what it reads (generated from its field tables),
// with the fields only the editors keep and those they always write.
import type {
  AuthInput, FiltersInput, FormFieldInput, HeaderInput, HttpRequestInput, ScrapingRulesInput, TemplateOptionInput,
} from "../../bridge/page_map.generated";

export type KeyPress = NonNullable<FormFieldInput["pressKeysAfterPaste"]>;

export interface ItemOptions {
  autoTrimSpaces?: boolean;
  pressKeysAfterPaste?: KeyPress;
  noLinkCard?: boolean;
  [key: string]: unknown;
}

export type FieldType = "text" | "textarea" | "select" | "number" | "password" | "passwordCode" | "creditcard";

export interface TemplateField extends TemplateOptionInput {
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

export interface FormField extends FormFieldInput {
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

export interface Header extends HeaderInput { id: string }
export type FilterType = FiltersInput["filterType"];
export interface Filter extends FiltersInput { id: string; replace?: string }
export type RuleType = ScrapingRulesInput["ruleType"];
export interface ScrapingRule extends ScrapingRulesInput {
  id: string; filterText?: string; returnAttribute?: string; returnAttributeText?: string; replace?: string;
}
export interface ScrapingOptions {
  returnType: "Text" | "Array";
  returnSeparator: string | null;
  returnPosition?: "first" | "last" | null;
  returnCount: number | null;
}
export type AuthType = "Basic Password" | "Bearer Token" | "API Key";
export interface Auth extends AuthInput {
  type?: AuthType; isEnable?: boolean; basicUsername?: string; basicPassword?: string; bearerToken?: string;
  apiKey?: string; apiValue?: string;
}
// An option object without `id` counts as absent.
export interface ToggledText { id?: string; value?: string; isEnable?: boolean }

export type Method = HttpRequestInput["method"];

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
