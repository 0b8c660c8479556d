// The form: an optional address to open first, then fields typed one after
// another with key presses and delays between them; a Test Run types it.
import { useTranslation } from "react-i18next";
import { call } from "../../bridge";
import { newId } from "./ids";
import { KEY_PRESS_ADD, KEY_PRESS_CHANGE, KEY_PRESS_LABELS } from "./kinds";
import { holdsOneLink } from "./links";
import { COMMON_FIELDS } from "./placeholders";
import { moveEntry } from "./request_options";
import type { FormField, FormTemplateOptions, KeyPress } from "./types";
import { Button, Choice, Switch, TextInput, Validity } from "./ui";
import { plainText } from "../../i18n/plain_text";

type FormOptions = FormTemplateOptions["formOptions"];

const delays = () => [1, 2, 3, 4, 5].map((seconds) => ({ value: `${seconds}s`, label: plainText("dashboard", "{{count}} Seconds", { count: seconds }) }));
const keyChoices = (keys: readonly string[]) => keys.map((key) => ({ value: key as KeyPress, label: KEY_PRESS_LABELS[key] }));

function FormRow({ field, index, count, onChange, onMove, onRemove }: {
  field: FormField; index: number; count: number; onChange: (field: FormField) => void; onMove: (delta: -1 | 1) => void; onRemove: () => void;
}) {
  const { t } = useTranslation("dashboard");
  const set = (change: Partial<FormField>) => onChange({ ...field, ...change });
  const body = field.isPressKeysOnly ? (
    <span className="flex flex-1 items-center gap-1 text-xs">{t("Press")}
      <Choice title={t("Key Press")} value={field.pressKeysAfterPaste ?? ""} options={keyChoices(KEY_PRESS_CHANGE)} onChange={(key) => set({ pressKeysAfterPaste: key })} />
    </span>
  ) : field.isDelayOnly ? (
    <span className="flex flex-1 items-center gap-1 text-xs">{t("Delay")}
      <Choice title={t("Delay")} value={field.value} options={delays()} onChange={(value) => set({ value })} />
    </span>
  ) : field.type === "section" ? (
    <TextInput value={field.label} placeholder={t("Enter section label")} onChange={(label) => set({ label })} />
  ) : (
    <>
      {!field.isLabelHidden && <TextInput value={field.label} placeholder={t("Enter Label")} onChange={(label) => set({ label })} />}
      <TextInput value={field.value} secret={field.type === "password" || field.type === "passwordCode"}
        placeholder={field.type === "password" ? t("Enter secret value") : field.type === "passwordCode" ? t("Enter code") : field.type === "creditcard" ? t("Enter credit card number") : t("Enter field value")}
        onChange={(value) => set({ value: field.type === "passwordCode" ? value.replace(/\D/g, "") : value })} />
      <Choice title={t("Key Press After")} value={field.pressKeysAfterPaste ?? ""} options={[...keyChoices(KEY_PRESS_CHANGE), { value: "" as KeyPress, label: "Remove" }]}
        onChange={(key) => set({ pressKeysAfterPaste: key || null })} />
    </>
  );
  return (
    <div className="mt-1 flex items-center gap-1" data-testid="form-row">
      {body}
      {field.type !== "section" && <Switch on={field.isEnable} onChange={(isEnable) => set({ isEnable })} />}
      <span className="flex gap-0.5" title={t("Field Options")}>
        {index > 0 && <Button title="Move Up" onClick={() => onMove(-1)}>↑</Button>}
        {index < count - 1 && <Button title="Move Down" onClick={() => onMove(1)}>↓</Button>}
        {!field.isPressKeysOnly && !field.isDelayOnly && field.type !== "section" && (
          <Button title={field.isLabelHidden ? t("Show Label") : t("Hide Label")} onClick={() => set({ isLabelHidden: !field.isLabelHidden })}>👁</Button>
        )}
        <Button title="Remove" onClick={onRemove}>✕</Button>
      </span>
    </div>
  );
}

export function FormEditor({ form, setForm }: { form: FormOptions; setForm: (form: FormOptions) => void }) {
  const { t } = useTranslation("dashboard");
  const fields = form.fields;
  const add = (field: Partial<FormField>) => setForm({ ...form, fields: [...fields, { id: newId(), label: "", type: "text", value: "", isEnable: true, ...field }] });
  const setField = (at: number, field: FormField | null) =>
    setForm({ ...form, fields: field ? fields.map((old, i) => (i === at ? field : old)) : fields.filter((_, i) => i !== at) });
  const hasUrl = form.openUrl !== undefined && form.openUrl !== null;
  const url = form.openUrl ?? "";
  return (
    <div>
      {hasUrl && (
        <div className="flex items-center gap-1">
          <span className="text-xs">{t("Website URL")}</span>
          <TextInput value={url} placeholder="Enter URL" onChange={(openUrl) => setForm({ ...form, openUrl })} />
          <Switch title={t("Open URL Disable / Enable")} on={!form.isOpenUrlDisabled} onChange={(on) => setForm({ ...form, isOpenUrlDisabled: !on })} />
          <Button onClick={() => setForm({ ...form, openUrl: null, isOpenUrlDisabled: false })}>{t("Remove Open URL")}</Button>
        </div>
      )}
      {hasUrl && <Validity valid={url.length > 5 ? holdsOneLink(url) : null} good="Website URL is valid" bad="Website URL might not be valid" />}
      <div className="mt-1 flex flex-wrap gap-1">
        {!hasUrl && <Button onClick={() => setForm({ ...form, openUrl: "" })}>{t("Add Open URL")}</Button>}
        <Choice title={t("Add Form Field")} value="" options={[{ value: "section", label: t("Add Section") }, ...COMMON_FIELDS.map(([label]) => ({ value: label, label }))]}
          onChange={(choice) => choice === "section" ? add({ type: "section" })
            : add({ label: choice === "Custom" ? "" : choice, type: COMMON_FIELDS.find(([label]) => label === choice)?.[1] ?? "text", pressKeysAfterPaste: "Tab" })} />
        <Choice title={t("Add Key Press")} value="" options={keyChoices(KEY_PRESS_ADD)} onChange={(key) => add({ isPressKeysOnly: true, pressKeysAfterPaste: key })} />
        <Choice title={t("Add Delay Time")} value="" options={delays()} onChange={(value) => add({ isDelayOnly: true, value })} />
        <Button tone="primary" testId="test-run" onClick={() => void call("run_form_fill", { formOptions: form }).catch((error: unknown) => console.error("Form fill error", error))}>{t("Test Run")}</Button>
      </div>
      {fields.map((field, at) => (
        <FormRow key={field.id} field={field} index={at} count={fields.length} onChange={(next) => setField(at, next)}
          onMove={(delta) => setForm({ ...form, fields: moveEntry(fields, at, delta) })} onRemove={() => setField(at, null)} />
      ))}
    </div>
  );
}
