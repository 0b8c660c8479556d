// One template field: label, input by type, enable switch and options.
import { useTranslation } from "react-i18next";
import { useState } from "react";
import { deleteSelectOption } from "./placeholders";
import type { TemplateField } from "./types";
import { Button, Switch, TextInput } from "./ui";

interface Props {
  field: TemplateField;
  index: number;
  count: number;
  onChange: (field: TemplateField) => void;
  onMove: (delta: -1 | 1) => void;
  onRemove: () => void;
}

export function SelectOptions({ field, onChange }: { field: TemplateField; onChange: (field: TemplateField) => void }) {
  const { t } = useTranslation("dashboard");
  const [typed, setTyped] = useState("");
  const options = field.selectOptions ?? [];
  return (
    <span className="flex flex-1 flex-wrap items-center gap-1" title={t("Select Default Option")}>
      {options.length === 0 && <span className="text-xs text-slate-400">{t("Select is empty")}</span>}
      {options.map((option) => (
        <span key={option} className={`rounded px-1 text-xs ${option === field.value ? "bg-sky-600 text-white" : "bg-slate-100"}`}>
          <button type="button" onClick={() => onChange({ ...field, value: option })}>{option}</button>
          <button type="button" aria-label={t("Delete {{option}}", { option })} className="ml-1"
            onClick={() => onChange({ ...field, ...(() => { const next = deleteSelectOption(options, field.value, option); return { selectOptions: next.options, value: next.value }; })() })}>✕</button>
        </span>
      ))}
      <input value={typed} placeholder={t("Enter select option")} aria-label={t("Enter select option")} onChange={(event) => setTyped(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === "Escape") setTyped("");
          if (event.key !== "Enter" || !typed.trim() || options.includes(typed.trim())) return;
          onChange({ ...field, selectOptions: [...options, typed.trim()], value: field.value || typed.trim() });
          setTyped("");
        }}
        className="w-28 rounded border border-slate-300 px-1 text-xs" />
    </span>
  );
}

function FieldInput({ field, onChange }: { field: TemplateField; onChange: (field: TemplateField) => void }) {
  const { t } = useTranslation("dashboard");
  const set = (value: string) => onChange({ ...field, value });
  if (field.label === "Clipboard") {
    return (
      <span className="flex flex-1 items-center gap-1">
        <input disabled placeholder={t("This field allows to insert text from clipboard")} className="flex-1 rounded border px-2 py-1 text-xs" />
        <Switch title={t("Mask to hide clipboard value in preview")} on={Boolean(field.isValueMasked)} onChange={(isValueMasked) => onChange({ ...field, isValueMasked })} />
      </span>
    );
  }
  if (field.type === "select") return <SelectOptions field={field} onChange={onChange} />;
  if (field.type === "textarea") {
    return <textarea value={field.value} aria-label={field.label} rows={2} onChange={(event) => set(event.target.value)} className="flex-1 rounded border px-2 text-sm" />;
  }
  if (field.type === "passwordCode") return <TextInput value={field.value} secret placeholder={t("Enter code")} onChange={(value) => set(value.replace(/\D/g, ""))} />;
  if (field.type === "creditcard") return <TextInput value={field.value} placeholder={t("Enter credit card number")} onChange={(value) => set(value.replace(/[^\d ]/g, ""))} />;
  return <TextInput value={field.value} secret={field.type === "password"} placeholder={field.label} onChange={set} />;
}

export function TemplateFieldRow({ field, index, count, onChange, onMove, onRemove }: Props) {
  const { t } = useTranslation("dashboard");
  const [editing, setEditing] = useState(field.label === "");
  const fixedLabel = field.label === "Clipboard" || field.isGlobal;
  return (
    <div className={`mt-1 flex gap-1 ${field.isLabelOnTop ? "flex-col" : "items-center"}`} data-testid="template-field">
      {editing && !fixedLabel
        ? <TextInput value={field.label} placeholder={t("Enter Label")} onChange={(label) => onChange({ ...field, label })} onBlur={() => setEditing(false)} />
        : <span className="w-28 truncate text-xs font-medium">{field.label}{field.isGlobal && <span className="ml-1 rounded bg-purple-600 px-1 text-white">{t("Global")}</span>}</span>}
      <FieldInput field={field} onChange={onChange} />
      <Switch on={field.isEnable} onChange={(isEnable) => onChange({ ...field, isEnable })} />
      <span className="flex gap-0.5" title={t("Field Options")}>
        {index > 0 && <Button title="Move Up" onClick={() => onMove(-1)}>↑</Button>}
        {index < count - 1 && <Button title="Move Down" onClick={() => onMove(1)}>↓</Button>}
        {!fixedLabel && <Button title={t("Edit Label")} onClick={() => setEditing(true)}>✎</Button>}
        <Button title={field.isLabelOnTop ? t("Label Left") : t("Label Top")} onClick={() => onChange({ ...field, isLabelOnTop: !field.isLabelOnTop })}>⇅</Button>
        <Button title="Remove" onClick={onRemove}>✕</Button>
      </span>
    </div>
  );
}
