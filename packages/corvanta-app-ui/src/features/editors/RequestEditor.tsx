// The web request: method (stored at once), address, headers, auth and
// response filters, with a Test Request.
import type { TextKey } from "../../i18n/Text";
import { useTranslation } from "react-i18next";
import { useState } from "react";
import { Text } from "../../i18n/Text";
import { useMenuText } from "./EditorMenu";
import { newId } from "./ids";
import { holdsOneLink } from "./links";
import { moveEntry } from "./request_options";
import type { AuthType, Filter, FilterType, Header, Method, RequestOptions } from "./types";
import { Button, Choice, Section, Switch, TextInput, Validity } from "./ui";

const METHODS = (["GET", "POST", "PUT", "DELETE", "HEAD"] as const).map((value) => ({ value, label: value }));
const FILTER_NAMES: Record<FilterType, string> = {
  dotpathjson: "Dot Path", jsonpath: "JSON Path", regex: "RegEx", regexreplace: "RegEx Replace", removequotes: "Remove Quotes",
};
// Labels are keys of "dashboard", translated where they are shown.
const AUTHS: { value: AuthType; label: TextKey<"dashboard"> }[] = [
  { value: "Basic Password", label: "Basic Auth" }, { value: "Bearer Token", label: "Bearer Token" }, { value: "API Key", label: "API Key" },
];

interface Props {
  value: string;
  onChange: (value: string) => void;
  options: RequestOptions;
  setOptions: (options: RequestOptions) => void;
  onMethod: (options: RequestOptions) => void;
  onTest: () => void;
}

export function RequestUrl({ value, onChange, placeholder, good, bad }: {
  value: string; onChange: (value: string) => void; placeholder: string; good: string; bad: string;
}) {
  return (
    <>
      <TextInput value={value} onChange={onChange} placeholder={placeholder} testId="value-url" />
      <Validity valid={value.length > 5 ? holdsOneLink(value) : null} good={good} bad={bad} />
    </>
  );
}

const REMOVE_QUESTIONS = {
  headers: "Confirm to remove headers", filters: "Confirm to remove filters", rules: "Confirm to remove rules", auth: "Confirm to remove Auth",
} as const;

// A removal that asks first: the button arms it, "Remove" (with the count of
// entries, when a list) confirms and "Cancel" disarms.
export function RemoveAll({ what, count, onRemove }: { what: keyof typeof REMOVE_QUESTIONS; count?: number; onRemove: () => void }) {
  const [asking, setAsking] = useState(false);
  const text = useMenuText();
  const question = REMOVE_QUESTIONS[what];
  if (!asking) return <Button onClick={() => setAsking(true)} title={text(question)} testId={`remove-${what}`}>✕</Button>;
  return (
    <span className="flex items-center gap-1 text-[11px]" role="group" aria-label={text(question)}>
      <Text ns="dashboard" k={question} />
      <Button onClick={() => setAsking(false)}><Text k="Cancel" /></Button>
      <Button tone="danger" testId={`remove-${what}-confirm`} onClick={() => { setAsking(false); onRemove(); }}>
        {count === undefined ? <Text ns="dashboard" k="Remove" /> : <Text ns="dashboard" k="Remove {{count}}" values={{ count }} />}
      </Button>
    </span>
  );
}

export function MoveMenu({ index, count, onMove, onRemove }: { index: number; count: number; onMove: (delta: -1 | 1) => void; onRemove: () => void }) {
  const { t } = useTranslation("dashboard");
  return (
    <span className="flex gap-0.5">
      {index > 0 && <Button title="Move Up" onClick={() => onMove(-1)}>↑</Button>}
      {index < count - 1 && <Button title="Move Down" onClick={() => onMove(1)}>↓</Button>}
      <Button title={t("Remove")} onClick={onRemove}>{t("Remove")}</Button>
    </span>
  );
}

function HeaderRow({ header, onChange, onRemove }: { header: Header; onChange: (header: Header) => void; onRemove: () => void }) {
  const { t } = useTranslation("dashboard");
  return (
    <div className="mt-1 flex items-center gap-1">
      <TextInput value={header.name} placeholder={t("Name")} onChange={(name) => onChange({ ...header, name })} />
      <TextInput value={header.value} placeholder={t("Value")} onChange={(value) => onChange({ ...header, value })} />
      <Switch on={header.isEnable} onChange={(isEnable) => onChange({ ...header, isEnable })} />
      <Button onClick={onRemove}>{t("Remove")}</Button>
    </div>
  );
}

function AuthSection({ options, setOptions }: { options: RequestOptions; setOptions: (options: RequestOptions) => void }) {
  const { t } = useTranslation("dashboard");
  const auth = options.auth;
  if (!auth.type) return null;
  const set = (key: string, value: string | boolean) => setOptions({ ...options, auth: { ...auth, [key]: value } });
  const field = (key: "basicUsername" | "basicPassword" | "bearerToken" | "apiKey" | "apiValue", label: string, secret = false) => (
    <TextInput key={key} value={auth[key] ?? ""} placeholder={label} secret={secret} onChange={(value) => set(key, value)} />
  );
  return (
    <Section title={t("Auth ({{type}})", { type: auth.type })} actions={<>
      <Switch on={auth.isEnable !== false} onChange={(on) => set("isEnable", on)} />
      <Button onClick={() => setOptions({ ...options, auth: {} })} testId="remove-auth-now"><Text ns="dashboard" k="Remove" /></Button>
      <RemoveAll what="auth" onRemove={() => setOptions({ ...options, auth: {} })} />
    </>}>
      <div className="flex gap-1">
        {auth.type === "Basic Password" && [field("basicUsername", "Basic Username"), field("basicPassword", "Basic Password", true)]}
        {auth.type === "Bearer Token" && field("bearerToken", "Bearer Token", true)}
        {auth.type === "API Key" && [field("apiKey", "API Key"), field("apiValue", "API Key's Value", true)]}
      </div>
    </Section>
  );
}

function FilterRow({ filter, index, count, onChange, onMove, onRemove }: {
  filter: Filter; index: number; count: number; onChange: (filter: Filter) => void; onMove: (delta: -1 | 1) => void; onRemove: () => void;
}) {
  const { t } = useTranslation("dashboard");
  return (
    <div className="mt-1 flex items-center gap-1">
      <span className="w-28 text-xs" title={t("Filter Type {{type}}", { type: FILTER_NAMES[filter.filterType] })}>{`${index + 1}. ${FILTER_NAMES[filter.filterType]}`}</span>
      {filter.filterType === "removequotes"
        ? <span className="flex-1 text-xs text-slate-500">{t("Remove all double quotes")}</span>
        : <TextInput value={filter.value} placeholder={t("Filter's Value")} onChange={(value) => onChange({ ...filter, value })} />}
      {filter.filterType === "regexreplace" && (
        <TextInput value={filter.replace ?? ""} placeholder={t("Replace Value")} onChange={(replace) => onChange({ ...filter, replace })} />
      )}
      <Switch on={filter.isEnable} onChange={(isEnable) => onChange({ ...filter, isEnable })} />
      <MoveMenu index={index} count={count} onMove={onMove} onRemove={onRemove} />
    </div>
  );
}

export function RequestEditor({ value, onChange, options, setOptions, onMethod, onTest }: Props) {
  const { t } = useTranslation("dashboard");
  const setHeader = (at: number, header: Header | null) =>
    setOptions({ ...options, headers: header ? options.headers.map((old, i) => (i === at ? header : old)) : options.headers.filter((_, i) => i !== at) });
  const setFilter = (at: number, filter: Filter | null) =>
    setOptions({ ...options, filters: filter ? options.filters.map((old, i) => (i === at ? filter : old)) : options.filters.filter((_, i) => i !== at) });
  return (
    <div>
      <div className="flex gap-1">
        <Choice title={t("Method")} value={options.method} options={METHODS} onChange={(method: Method) => onMethod({ ...options, method })} />
        <span className="flex-1">
          <RequestUrl value={value} onChange={onChange} placeholder={t("Enter request url...")} good="Request url is valid" bad="Request url might not be valid" />
        </span>
      </div>
      <div className="mt-1 flex flex-wrap gap-1">
        <Button title={t("Add Request Header")} onClick={() => setOptions({ ...options, headers: [{ id: newId(), name: "", value: "", isEnable: true }, ...options.headers] })}>{t("Add Header")}</Button>
        <Choice title={t("Add Auth")} value="" options={AUTHS.map((auth) => ({ ...auth, label: t(auth.label) }))} onChange={(type) => setOptions({ ...options, auth: { type, isEnable: true } })} />
        <Choice title={t("Add Response Filter")} value="" options={(Object.keys(FILTER_NAMES) as FilterType[]).map((type) => ({ value: type, label: FILTER_NAMES[type] }))}
          onChange={(filterType) => setOptions({
            ...options, filters: [...options.filters, { id: newId(), filterType, value: "", isEnable: true, ...(filterType === "regexreplace" && { replace: "" }) }],
          })} />
        <Button tone="primary" onClick={onTest} testId="test-run">{t("Test Request")}</Button>
      </div>
      {options.headers.length > 0 && (
        <Section title={t("Headers ({{count}})", { count: options.headers.length })} actions={<RemoveAll what="headers" count={options.headers.length} onRemove={() => setOptions({ ...options, headers: [] })} />}>
          {options.headers.map((header, at) => <HeaderRow key={header.id} header={header} onChange={(next) => setHeader(at, next)} onRemove={() => setHeader(at, null)} />)}
        </Section>
      )}
      <AuthSection options={options} setOptions={setOptions} />
      {options.filters.length > 0 && (
        <Section title={t("Response Filters ({{count}})", { count: options.filters.length })} actions={<RemoveAll what="filters" count={options.filters.length} onRemove={() => setOptions({ ...options, filters: [] })} />}>
          {options.filters.map((filter, at) => (
            <FilterRow key={filter.id} filter={filter} index={at} count={options.filters.length} onChange={(next) => setFilter(at, next)}
              onMove={(delta) => setOptions({ ...options, filters: moveEntry(options.filters, at, delta) })} onRemove={() => setFilter(at, null)} />
          ))}
        </Section>
      )}
    </div>
  );
}
