// The fill panel of an open template clip: each field filled in place, the
// template drawn with its placeholders as chips (labels or values), the
// filled text previewed as text or HTML, and Copy / Copy and Paste of the clip.
import { useEffect, useRef, useState } from "react";
import DOMPurify from "dompurify";
import { Text, type TextKey } from "../../i18n/Text";
import { useSettings } from "../../state/settings";
import { copyClip, pasteClip } from "../../entities/clips/actions";
import { openClipEditor } from "../../entities/clips/editor_seam";
import { isClipboardField, useClipboardText } from "./clipboard_field";
import { call } from "../../bridge";
import { updateItem } from "./commands";
import { readFormTemplateOptions } from "./editor_state";
import { EditorMenu, MenuEntry, useMenuText } from "./EditorMenu";
import type { EditedItem } from "./item";
import { checkFields, maskClipboardText, type FieldCheck } from "./placeholders";
import { TemplateTextView, type ChipSources } from "./TemplateTextView";
import type { FormTemplateOptions, TemplateField } from "./types";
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

// Two small buttons of which one is on.
function Toggle<T extends string>({ value, options, onChange, testId }: {
  value: T; options: readonly { value: T; label: TextKey<"dashboard"> }[]; onChange: (value: T) => void; testId: string;
}) {
  return (
    <span className="inline-flex overflow-hidden rounded border border-slate-300 dark:border-slate-600" data-testid={testId}>
      {options.map((option) => (
        <button key={option.value} type="button" aria-pressed={value === option.value} onClick={() => onChange(option.value)}
          className={`px-1.5 text-[11px] ${value === option.value ? "bg-sky-600 text-white" : "bg-white text-slate-600 dark:bg-slate-800 dark:text-slate-300"}`}>
          <Text ns="dashboard" k={option.label} />
        </button>
      ))}
    </span>
  );
}

// Names of the text no field supplies: missing ones in red, the ones an
// enabled global template supplies in purple.
function MissingNames({ check }: { check: FieldCheck }) {
  if (check.missing.length === 0 && check.supplied.length === 0) return null;
  return (
    <p className="mt-1" data-testid="template-missing">
      <span className="text-red-600"><Text ns="dashboard" k="Found in template but missing from fields definition" />:</span>
      {check.missing.map((name) => <span key={name} className="text-red-600">{` ${name}`}</span>)}
      {check.supplied.map((name) => (
        <span key={name} className="text-purple-600 dark:text-purple-400">{` ${name} `}<Text ns="dashboard" k="(Global)" /></span>
      ))}
    </p>
  );
}

function FieldRow({ field, clipboard, onValue, onEnable, onRemove }: {
  field: TemplateField & { isFound?: boolean }; clipboard: string | null; onValue: (value: string) => void; onEnable: (on: boolean) => void; onRemove: () => void;
}) {
  const text = useMenuText();
  return (
    <div className="mt-1 flex items-center gap-1" data-testid="template-fill-field">
      <span className="w-24 truncate font-medium">{field.label}</span>
      {isClipboardField(field)
        ? <span className="flex-1 truncate whitespace-pre text-slate-600 dark:text-slate-300" data-testid="template-clipboard"
            title={text("This field allows to insert text from clipboard")}>{field.isValueMasked ? maskClipboardText(clipboard ?? "") : clipboard}</span>
        : <TextInput value={field.value} secret={field.type === "password" || field.type === "passwordCode"} placeholder={text("Enter field value")}
            disabled={!field.isFound} onChange={onValue} />}
      {!field.isFound && <span className="text-red-600"><Text ns="dashboard" k="Not found in the template" /></span>}
      {!field.isFound && <Button onClick={onRemove}><Text ns="dashboard" k="Remove" /></Button>}
      <Switch on={field.isEnable} title={text("Enable / Disable")} onChange={onEnable} />
    </div>
  );
}

export function TemplateFillPanel({ clip }: { clip: EditedItem }) {
  const [options, setOptions] = useState(() => readFormTemplateOptions(clip.formTemplateOptions));
  const [preview, setPreview] = useState("");
  const [view, setView] = useState<"labels" | "values">("labels");
  const [resultAs, setResultAs] = useState<"text" | "html">("text");
  const [updated, markUpdated] = useUpdatedMark();
  const text = useMenuText();
  const datePlaceholders = useSettings((state) => state.isDatePlaceholdersEnabled);
  const dateFormat = useSettings((state) => state.datePlaceholderFormat);
  const timeFormat = useSettings((state) => state.timePlaceholderFormat);
  const enabled = useSettings((state) => state.globalTemplatesEnabled);
  const templates = useSettings((state) => state.globalTemplates);
  const globals = enabled ? templates.filter((template) => template.isEnabled) : [];
  const value = clip.value ?? "";
  const fields = options.templateOptions;
  const check = checkFields(value, fields, { datePlaceholders, globalNames: globals.map((template) => template.name) });
  const key = JSON.stringify(fields);
  const clipboard = useClipboardText(fields.some(isClipboardField));

  // The key of the options last sent: a save already sent is not repeated.
  const storedKey = useRef<string | null>(null);
  const store = (next: FormTemplateOptions = options) => {
    storedKey.current = JSON.stringify(next.templateOptions);
    return updateItem(clip.itemId, { formTemplateOptions: JSON.stringify(next) }).then((saved) => { if (saved) markUpdated(); return saved; });
  };
  // The options are stored once when the panel opens.
  // oxlint-disable-next-line react-hooks/exhaustive-deps, react/exhaustive-effect-dependencies
  useEffect(() => void store(), []);
  // The preview follows the clipboard too: its field reads it when filled.
  useSettled(`${key}\n${clipboard ?? ""}`, 300, () => {
    call("run_template_fill", { templateValue: value, templateOptions: fields, isPreview: true })
      .then((filled) => setPreview(String(filled)), (error: unknown) => console.error("Template preview error", error));
  });
  useSettled(key, 1000, (current) => { if (current !== storedKey.current) void store(); });

  const setFields = (templateOptions: TemplateField[]) => setOptions({ ...options, templateOptions });
  const storeFields = (templateOptions: TemplateField[]) => {
    const next = { ...options, templateOptions };
    setOptions(next);
    void store(next);
  };
  // The copy fills the stored template: values typed within the last second go first.
  const flushed = () => (key === storedKey.current ? undefined : void store());
  const labels = fields.map((field) => field.label.trim().toLowerCase());
  const sources: ChipSources = { fields, globals, clipboard, dates: { enabled: datePlaceholders, dateFormat, timeFormat } };
  return (
    // Clicks here fill the template: they neither copy the card nor start a drag.
    <div data-testid="template-fill" className="text-xs" onClick={(event) => event.stopPropagation()}
      onDoubleClick={(event) => event.stopPropagation()} onPointerDown={(event) => event.stopPropagation()}>
      {new Set(labels).size < labels.length && (
        <p className="text-amber-600"><Text ns="dashboard" k="All field labels must be unique to ensure they are correctly used within the template." /></p>
      )}
      {check.fields.map((field, at) => (
        <FieldRow key={field.id} field={field} clipboard={clipboard}
          onValue={(next) => setFields(fields.map((old, i) => (i === at ? { ...old, value: next } : old)))}
          onEnable={(isEnable) => storeFields(fields.map((old, i) => (i === at ? { ...old, isEnable } : old)))}
          onRemove={() => storeFields(fields.filter((_, i) => i !== at))} />
      ))}
      <MissingNames check={check} />
      <div className="mt-1 flex flex-wrap items-center gap-1">
        <Button onClick={() => openClipEditor(clip.itemId)} testId="edit-template"><Text ns="dashboard" k="Edit Template" /></Button>
        <EditorMenu title={text("Fields Value")} trigger={text("Fields Value")} testId="fields-value-menu">
          <MenuEntry label="Clear All Fields" onSelect={() => setFields(fields.map((field) => ({ ...field, value: "" })))} />
          <MenuEntry label="Reset to Defaults" onSelect={() => setFields(fields.map((field) => ({ ...field, value: field.defaultValue ?? "" })))} />
          <MenuEntry label="Save as Defaults" onSelect={() => storeFields(fields.map((field) => ({ ...field, defaultValue: field.value })))} />
        </EditorMenu>
        {updated && <span className="text-green-600"><Text ns="dashboard" k="Updated" /></span>}
        <span className="flex-1" />
        <Toggle value={view} onChange={setView} testId="template-view-switch" options={[{ value: "labels", label: "Labels" }, { value: "values", label: "Values" }]} />
      </div>
      <TemplateTextView text={value} show={view} sources={sources} />
      <div className="mt-1 flex items-center gap-1">
        <Button title={text("Copy to Clipboard")} testId="template-copy" onClick={() => { flushed(); void copyClip(clip.itemId); }}>
          <Text ns="dashboard" k="Copy to Clipboard" />
        </Button>
        <Button title={text("Copy and Paste")} testId="template-paste" onClick={() => { flushed(); void pasteClip(clip.itemId); }}>
          <Text ns="dashboard" k="Copy and Paste" />
        </Button>
        <span className="flex-1" />
        <Toggle value={resultAs} onChange={setResultAs} testId="template-result-switch" options={[{ value: "text", label: "Text" }, { value: "html", label: "HTML" }]} />
      </div>
      {resultAs === "html"
        ? <div data-testid="template-preview" className="mt-1 rounded bg-slate-50 p-2 dark:bg-slate-900" dangerouslySetInnerHTML={{ __html: DOMPurify.sanitize(preview) }} />
        : <pre data-testid="template-preview" className="mt-1 rounded bg-slate-50 p-2 whitespace-pre-wrap dark:bg-slate-900">{preview}</pre>}
    </div>
  );
}
