import { useState } from "react";
import { askQuestion } from "../../../bridge/dialogs";
import { Text, type TextKey } from "../../../i18n/Text";
import { plainSetters, useSettings, type GlobalTemplate } from "../../../state/settings";
import { addGlobalTemplate, deleteGlobalTemplate, toggleGlobalTemplateEnabledState, updateGlobalTemplate } from "../../../state/settings/screen_setters";
import { BUTTON, FIELD, SettingCard, Switch } from "../card_parts";
import { templateNameExists } from "./rules";
import { plainText, useTextLanguage } from "../../../i18n/plain_text";

const usage = (name: string) => `{{${name}}}`;

function copyUsage(name: string) {
  void navigator.clipboard?.writeText(usage(name)).catch(() => {});
}

async function askDelete(template: GlobalTemplate) {
  const message = plainText("templates", "Are you sure you want to delete the global template '{{name}}'?", { name: template.name });
  try {
    if (await askQuestion(message, plainText("templates", "Confirm Delete"), plainText("backuprestore", "OK"), plainText("common", "Cancel"))) await deleteGlobalTemplate(template.id);
  } catch (error) {
    console.error("Failed to delete the global template:", error);
  }
}

function TemplateRow({ template }: { template: GlobalTemplate }) {
  useTextLanguage();
  const [value, setValue] = useState(template.value);
  return (
    <div className="flex flex-col gap-1 border-t border-slate-200 py-2 dark:border-slate-700" data-template={template.name}>
      <div className="flex items-center gap-2">
        <span className="rounded bg-slate-200 px-2 py-0.5 text-xs font-medium dark:bg-slate-700"
          title={plainText("templates", "Template name cannot be changed after creation. Delete and recreate to change name.")}>{template.name}</span>
        <input className={`${FIELD} flex-1`} placeholder={plainText("templates", "Value")} value={value} disabled={!template.isEnabled} aria-label={plainText("templates", "Value")}
          onChange={(event) => setValue(event.target.value)}
          onBlur={() => { if (value !== template.value) void updateGlobalTemplate({ id: template.id, value }); }} />
        <Switch checked={template.isEnabled} label={plainText("templates", "Enable / Disable")} onChange={() => void toggleGlobalTemplateEnabledState(template.id)} />
        <button type="button" className={BUTTON} aria-label={plainText("templates", "Delete Template")} onClick={() => void askDelete(template)}><Text ns="templates" k="Delete Template" /></button>
      </div>
      <p className="text-xs text-slate-500">
        <Text ns="templates" k="Template Usage" />:{" "}
        <button type="button" className="rounded bg-slate-100 px-1 font-mono dark:bg-slate-800" onClick={() => copyUsage(template.name)}>{usage(template.name)}</button>
      </p>
    </div>
  );
}

function NewTemplateForm({ templates, close }: { templates: readonly GlobalTemplate[]; close: () => void }) {
  useTextLanguage();
  const [name, setName] = useState("");
  const [value, setValue] = useState("");
  const [error, setError] = useState<TextKey<"templates"> | "">("");
  const create = async () => {
    if (templateNameExists(templates, name)) return setError("Template name already exists");
    await addGlobalTemplate({ name: name.trim(), value: value.trim() });
    close();
  };
  return (
    <div className="mt-2 flex flex-col gap-2 rounded border border-slate-200 p-2 dark:border-slate-700" data-testid="new-template">
      <p className="text-sm font-medium"><Text ns="templates" k="Create New Template" /></p>
      <label className="flex flex-col text-xs"><Text ns="templates" k="Name" />
        <input autoFocus className={FIELD} value={name} data-testid="new-template-name" placeholder={plainText("templates", "Enter template name (e.g., \"signature\", \"email\")")}
          onChange={(event) => { setName(event.target.value); setError(""); }} />
      </label>
      {error && <p className="text-xs text-red-600"><Text ns="templates" k={error} /></p>}
      <label className="flex flex-col text-xs"><Text ns="templates" k="Value" />
        <textarea className={FIELD} value={value} data-testid="new-template-value" placeholder={plainText("templates", "Enter template content...")} onChange={(event) => setValue(event.target.value)} />
      </label>
      {name.trim() && <p className="text-xs"><Text ns="templates" k="Preview usage" />: <code>{usage(name.trim())}</code></p>}
      <div className="flex gap-2">
        <button type="button" className={BUTTON} onClick={close}><Text k="Cancel" /></button>
        <button type="button" className={BUTTON} data-testid="create-template" disabled={!name.trim() || !value.trim()} onClick={() => void create()}>
          <Text ns="templates" k="Create Template" />
        </button>
      </div>
    </div>
  );
}

export function TemplatesCard() {
  const on = useSettings((state) => state.globalTemplatesEnabled);
  const templates = useSettings((state) => state.globalTemplates);
  const [adding, setAdding] = useState(false);
  return (
    <SettingCard title="globalTemplatesTitle" ns="templates" id="globalTemplatesTitle" toggle={{ checked: on, onChange: (value) => void plainSetters.setGlobalTemplatesEnabled(value) }}
      text="Manage reusable text snippets that can be inserted into any clip using {{template_name}}.">
      {on && (
        <div>
          {templates.map((template) => <TemplateRow key={template.id} template={template} />)}
          {adding
            ? <NewTemplateForm templates={templates} close={() => setAdding(false)} />
            : <button type="button" className={`${BUTTON} mt-2`} data-testid="add-template" onClick={() => setAdding(true)}><Text ns="templates" k="Add Template" /></button>}
        </div>
      )}
    </SettingCard>
  );
}
