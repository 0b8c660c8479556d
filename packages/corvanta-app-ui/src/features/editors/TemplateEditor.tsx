// The template: its text, the field list, the chips that tie fields to
// placeholders, and a Test Run of the filled text.
import { useTranslation } from "react-i18next";
import { useState } from "react";
import DOMPurify from "dompurify";
import { Text } from "../../i18n/Text";
import { useSettings, type GlobalTemplate } from "../../state/settings";
import { EditorMenu, MenuEntry, MenuGroup, MenuLine, MenuSub, useMenuText } from "./EditorMenu";
import { call } from "../../bridge";
import { newId } from "./ids";
import { checkFields, COMMON_FIELDS, labelForMissing, removeAllPlaceholders, removePlaceholder, uniqueLabel } from "./placeholders";
import { moveEntry } from "./request_options";
import { TemplateFieldRow } from "./TemplateFieldRow";
import type { FieldType, TemplateField } from "./types";
import { Button, useSettled } from "./ui";

interface Props {
  value: string;
  onChange: (value: string) => void;
  fields: TemplateField[];
  setFields: (fields: TemplateField[]) => void;
}

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);
const newField = (label: string, type: FieldType, extra: Partial<TemplateField> = {}): TemplateField =>
  ({ id: newId(), label, type, value: "", isEnable: true, ...extra });

type FieldChoice = { group: "type"; type: "text" | "textarea" | "select" } | { group: "common" | "global"; name: string } | { group: "clipboard" };

// Adds the chosen field; fields still without a label are named by their type.
function addField(fields: TemplateField[], choice: FieldChoice): TemplateField[] {
  // The label names the field's placeholder in the template. text-check: data
  const named = fields.map((field) => (field.label ? field : { ...field, label: `${capitalised(field.type)} Field` }));
  if (choice.group === "clipboard") {
    const existing = named.findIndex((field) => field.label === "Clipboard");
    return existing >= 0 ? named.map((field, at) => (at === existing ? { ...field, isEnable: true } : field)) : [...named, newField("Clipboard", "text")];
  }
  if (choice.group === "type") return [...named, newField(capitalised(choice.type), choice.type)];
  if (choice.group === "global") return [...named, newField(choice.name, "text", { isGlobal: true })];
  const type = COMMON_FIELDS.find(([label]) => label === choice.name)?.[1] ?? "text";
  return [...named, newField(choice.name === "Custom" ? "" : choice.name, type, type === "select" ? { selectOptions: [] } : {})];
}

function AddFieldMenu({ globals, onAdd, onClear }: { globals: GlobalTemplate[]; onAdd: (choice: FieldChoice) => void; onClear: () => void }) {
  const text = useMenuText();
  return (
    <EditorMenu title={text("Add Template Field")} trigger={text("Add Template Field")} testId="add-template-field">
      <MenuGroup heading="General Fields">
        {(["text", "textarea", "select"] as const).map((type) => (
          <MenuEntry key={type} label="{{type}} Field" values={{ type: capitalised(type) }} onSelect={() => onAdd({ group: "type", type })} />
        ))}
      </MenuGroup>
      <MenuSub label="Common Fields">
        {COMMON_FIELDS.map(([name]) => <MenuEntry key={name} label={{ plain: name }} onSelect={() => onAdd({ group: "common", name })} />)}
      </MenuSub>
      <MenuLine />
      <MenuGroup heading="Special Field">
        <MenuEntry label="Clipboard" onSelect={() => onAdd({ group: "clipboard" })} />
      </MenuGroup>
      {globals.length > 0 && (
        <MenuSub label="Global Template">
          {globals.map((template) => <MenuEntry key={template.id} label={{ plain: template.name }} onSelect={() => onAdd({ group: "global", name: template.name })} />)}
        </MenuSub>
      )}
      <MenuLine />
      <MenuSub label="Fields Value">
        <MenuEntry label="Clear All Fields" onSelect={onClear} />
      </MenuSub>
    </EditorMenu>
  );
}

// Fields named like an enabled global template: the local one wins in this clip.
function GlobalNameNotes({ fields, globals }: { fields: TemplateField[]; globals: GlobalTemplate[] }) {
  const clashes = fields.filter((field) => !field.isGlobal && field.label.trim() && globals.some((template) => template.name.trim().toLowerCase() === field.label.trim().toLowerCase()));
  return clashes.map((field) => (
    <p key={field.id} className="text-xs text-amber-600" data-testid="global-name-note">
      <Text ns="dashboard" k="A global template named '{{label}}' also exists. The local template will take precedence within this clip's form." values={{ label: field.label }} />
    </p>
  ));
}

export function TemplateEditor({ value, onChange, fields, setFields }: Props) {
  const { t } = useTranslation("dashboard");
  const datePlaceholders = useSettings((state) => state.isDatePlaceholdersEnabled);
  const [check, setCheck] = useState(() => checkFields(value, fields, { datePlaceholders }));
  const [note, setNote] = useState("");
  const [filled, setFilled] = useState<{ text: string; html: boolean } | null>(null);
  const globalsOn = useSettings((state) => state.globalTemplatesEnabled);
  const globals = useSettings((state) => state.globalTemplates).filter((template) => globalsOn && template.isEnabled);
  const checkKey = JSON.stringify([value, fields.map((field) => field.label)]);
  useSettled(checkKey, 600, () => { if (value.length > 5) setCheck(checkFields(value, fields, { datePlaceholders })); });
  const setField = (at: number, field: TemplateField | null) =>
    setFields(field ? fields.map((old, i) => (i === at ? { ...field, label: uniqueLabel(field.label, fields, at) } : old)) : fields.filter((_, i) => i !== at));
  const insert = (label: string) => onChange(`${value}{{${label}}}`);
  const addMissing = (name: string) => {
    const { label, clash } = labelForMissing(name, fields);
    setNote(clash ? "All field labels must be unique to ensure they are correctly used within the template." : "");
    setFields([...fields, newField(label, "text")]);
  };
  const testRun = async () => {
    try {
      setFilled({ text: String(await call("run_template_fill", { templateValue: value, templateOptions: fields, isPreview: true })), html: false });
    } catch (error) {
      setFilled({ text: String(error), html: false });
    }
  };
  const found = new Set(check.found);
  return (
    <div>
      <textarea value={value} rows={Math.min(6, Math.max(2, value.split("\n").length))} spellCheck={false} data-testid="value-template"
        placeholder={t("Enter template or drag from history. Use double curly brackets for {{field name}}. Use {{clipboard}} to add current clipboard value.")}
        aria-label={t("Template")} onChange={(event) => onChange(event.target.value)}
        className="w-full resize-none rounded border border-slate-300 bg-white p-2 text-sm dark:border-slate-600 dark:bg-slate-900" />
      <div className="flex flex-wrap gap-1">
        <AddFieldMenu globals={globals} onAdd={(choice) => {
          const next = addField(fields, choice);
          setFields(next);
          // A global field is checked at once: it may answer a missing name.
          if (choice.group === "global") setCheck(checkFields(value, next, { datePlaceholders }));
        }} onClear={() => setFields(fields.map((field) => ({ ...field, value: "" })))} />
        <Button tone="primary" onClick={() => void testRun()} testId="test-run">{t("Test Run")}</Button>
      </div>
      {fields.map((field, at) => (
        <TemplateFieldRow key={field.id} field={field} index={at} count={fields.length} onChange={(next) => setField(at, next)}
          onMove={(delta) => setFields(moveEntry(fields, at, delta))} onRemove={() => setField(at, null)} />
      ))}
      <GlobalNameNotes fields={fields} globals={globals} />
      {note && <p className="text-xs text-amber-600">{note}</p>}
      <div className="mt-1 flex flex-wrap gap-1" data-testid="field-chips">
        {fields.filter((field) => field.label).map((field) => {
          const isFound = found.has(field.label.trim().toLowerCase());
          return isFound ? (
            <button key={field.id} type="button" title={t("Field {{label}} has been found in the template", { label: field.label })}
              onClick={() => onChange(removePlaceholder(value, field.label))}
              className={`rounded px-1 text-[11px] text-white ${field.isGlobal ? "bg-purple-600" : "bg-green-600"}`}>{field.label} ✕</button>
          ) : (
            <button key={field.id} type="button" title={t("Add field {{label}} into the template", { label: field.label })}
              onClick={() => (field.isEnable ? insert(field.label) : setField(fields.indexOf(field), { ...field, isEnable: true }))}
              className="rounded bg-slate-300 px-1 text-[11px]">{field.label}</button>
          );
        })}
        {fields.length > 1 && found.size > 0 && <Button onClick={() => onChange(removeAllPlaceholders(value))}>{t("Remove all fields from template")}</Button>}
      </div>
      {check.missing.length > 0 && (
        <p className="mt-1 text-xs text-red-600">{t("Found in template but missing from fields definition")}:{" "}
          {check.missing.map((name) => (
            <button key={name} type="button" title={t("Add to template fields")} onClick={() => addMissing(name)} className="mr-1 rounded bg-red-100 px-1">{name}</button>
          ))}
        </p>
      )}
      {filled && (
        <div className="mt-1 rounded border border-slate-200 p-2" data-testid="filled-template">
          <div className="flex gap-1 text-[11px]"><span className="flex-1">{t("filled template")}</span>
            <Button onClick={() => setFilled({ ...filled, html: false })}>{t("Text")}</Button><Button onClick={() => setFilled({ ...filled, html: true })}>HTML</Button>
          </div>
          {filled.html
            ? <div className="text-xs" dangerouslySetInnerHTML={{ __html: DOMPurify.sanitize(filled.text) }} />
            : <pre className="text-xs whitespace-pre-wrap">{filled.text}</pre>}
        </div>
      )}
    </div>
  );
}
