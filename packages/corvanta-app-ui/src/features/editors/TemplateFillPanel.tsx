// The fill panel of an open template clip: each field filled in place, the
// filled text previewed, and the values kept as they change.
import { useEffect, useRef, useState } from "react";
import { useSettings } from "../../state/settings";
import { isClipboardField, useClipboardText } from "./clipboard_field";
import { call } from "../../bridge";
import { updateItem } from "./commands";
import { readFormTemplateOptions } from "./editor_state";
import type { EditedItem } from "./item";
import { checkFields, maskClipboardText } from "./placeholders";
import type { TemplateField } from "./types";
import { Button, Switch, TextInput, useSettled } from "./ui";

// "Updated" shows for a second, starting a little after the save.
function useUpdatedMark(): [boolean, () => void] {
  const [shown, setShown] = useState(false);
  const mark = () => {
    setTimeout(() => setShown(true), 300);
    setTimeout(() => setShown(false), 1300);
  };
  return [shown, mark];
}

export function TemplateFillPanel({ clip }: { clip: EditedItem }) {
  const [options, setOptions] = useState(() => readFormTemplateOptions(clip.formTemplateOptions));
  const [preview, setPreview] = useState("");
  const [updated, markUpdated] = useUpdatedMark();
  const datePlaceholders = useSettings((state) => state.isDatePlaceholdersEnabled);
  const enabled = useSettings((state) => state.globalTemplatesEnabled);
  const templates = useSettings((state) => state.globalTemplates);
  const globalNames = enabled ? templates.filter((template) => template.isEnabled).map((template) => template.name) : [];
  const value = clip.value ?? "";
  const fields = options.templateOptions;
  const check = checkFields(value, fields, { datePlaceholders, globalNames });
  const key = JSON.stringify(fields);
  const clipboard = useClipboardText(fields.some(isClipboardField));

  const store = (next = options) =>
    void updateItem(clip.itemId, { formTemplateOptions: JSON.stringify(next) }).then((saved) => { if (saved) markUpdated(); });
  // The options are stored once when the panel opens.
  // oxlint-disable-next-line react-hooks/exhaustive-deps, react/exhaustive-effect-dependencies
  useEffect(() => store(), []);
  // The preview follows the clipboard too: its field reads it when filled.
  useSettled(`${key}\n${clipboard ?? ""}`, 300, () => {
    call("run_template_fill", { templateValue: value, templateOptions: fields, isPreview: true })
      .then((text) => setPreview(String(text)), (error: unknown) => console.error("Template preview error", error));
  });
  const openedKey = useRef(key);
  useSettled(key, 1000, (current) => { if (current !== openedKey.current) store(); });

  const setFields = (templateOptions: TemplateField[]) => setOptions({ ...options, templateOptions });
  const setField = (at: number, field: TemplateField) => setFields(fields.map((old, i) => (i === at ? field : old)));
  const labels = fields.map((field) => field.label.trim().toLowerCase());
  return (
    <div data-testid="template-fill" className="text-xs">
      {new Set(labels).size < labels.length && <p className="text-amber-600">All field labels must be unique to ensure they are correctly used within the template.</p>}
      {check.fields.map((field, at) => (
        <div key={field.id} className="mt-1 flex items-center gap-1">
          <span className="w-24 truncate font-medium">{field.label}</span>
          {isClipboardField(field)
            ? <span className="flex-1 truncate whitespace-pre text-slate-600 dark:text-slate-300" data-testid="template-clipboard"
                title="This field allows to insert text from clipboard">{field.isValueMasked ? maskClipboardText(clipboard ?? "") : clipboard}</span>
            : <TextInput value={field.value} secret={field.type === "password" || field.type === "passwordCode"} placeholder="Enter field value"
                onChange={(next) => setField(at, { ...fields[at], value: next })} />}
          {!field.isFound && <span className="text-red-600">Not found in the template</span>}
          {!field.isFound && <Button onClick={() => { const next = { ...options, templateOptions: fields.filter((_, i) => i !== at) }; setOptions(next); store(next); }}>Remove</Button>}
          <Switch on={field.isEnable} onChange={(isEnable) => {
            const next = { ...options, templateOptions: fields.map((old, i) => (i === at ? { ...old, isEnable } : old)) };
            setOptions(next);
            store(next);
          }} />
        </div>
      ))}
      {check.missing.length > 0 && (
        <p className="mt-1 text-red-600">Found in template but missing from fields definition:{" "}
          {check.missing.map((name) => <span key={name} className="mr-1">{name}</span>)}
        </p>
      )}
      <div className="mt-1 flex gap-1">
        <Button onClick={() => setFields(fields.map((field) => ({ ...field, value: "" })))}>Clear All Fields</Button>
        <Button onClick={() => setFields(fields.map((field) => ({ ...field, value: field.defaultValue ?? "" })))}>Reset to Defaults</Button>
        <Button onClick={() => { const next = { ...options, templateOptions: fields.map((field) => ({ ...field, defaultValue: field.value })) }; setOptions(next); store(next); }}>Save as Defaults</Button>
        {updated && <span className="text-green-600">Updated</span>}
      </div>
      <pre data-testid="template-preview" className="mt-1 rounded bg-slate-50 p-2 whitespace-pre-wrap dark:bg-slate-900">{preview}</pre>
      <div className="mt-1 flex gap-1">
        <Button onClick={() => void call("copy_clip_item", { itemId: clip.itemId, copyFromMenu: false }).catch((error: unknown) => console.error("Copy error", error))}>Copy to Clipboard</Button>
        <Button onClick={() => void call("copy_paste_clip_item", { itemId: clip.itemId, delay: 0, isCopyOnly: false }).catch((error: unknown) => console.error("Paste error", error))}>Copy and Paste</Button>
      </div>
    </div>
  );
}
