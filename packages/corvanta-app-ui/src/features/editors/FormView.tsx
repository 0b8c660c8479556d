// The read-only view of an open form clip: each value copied on its own,
// rows switched on and off in place.
import { useTranslation } from "react-i18next";
import { useState } from "react";
import { call } from "../../bridge";
import { updateItem } from "./commands";
import { readFormTemplateOptions } from "./editor_state";
import type { EditedItem } from "./item";
import { KEY_PRESS_LABELS } from "./kinds";
import { Button, Switch } from "./ui";

export function FormView({ clip }: { clip: EditedItem }) {
  const { t } = useTranslation("dashboard");
  const [options, setOptions] = useState(() => readFormTemplateOptions(clip.formTemplateOptions));
  const [updated, setUpdated] = useState(false);
  const form = options.formOptions;
  const store = (formOptions: typeof form) => {
    const next = { ...options, formOptions };
    setOptions(next);
    void updateItem(clip.itemId, { formTemplateOptions: JSON.stringify(next) }).then((saved) => {
      if (!saved) return;
      setUpdated(true);
      setTimeout(() => setUpdated(false), 1000);
    });
  };
  const copy = (text: string) => void call("copy_text", { text }).catch((error: unknown) => console.error("Copy error", error));
  return (
    <div data-testid="form-view" className="text-xs">
      {form.openUrl && (
        <div className="flex items-center gap-1">
          <span className="font-medium">{t("Open")}</span><span className="flex-1 truncate">{form.openUrl}</span>
          <Switch title={t("Enable / Disable URL Open")} on={!form.isOpenUrlDisabled} onChange={(on) => store({ ...form, isOpenUrlDisabled: !on })} />
        </div>
      )}
      {form.fields.map((field, at) => (
        <div key={field.id} className="mt-1 flex items-center gap-1" data-testid="form-view-row">
          {field.isDelayOnly ? <span className="flex-1">{t("Delay")} {field.value}</span>
            : field.isPressKeysOnly ? <span className="flex-1">{t("Press")} {KEY_PRESS_LABELS[field.pressKeysAfterPaste ?? ""] ?? ""}</span>
            : field.type === "section" ? <span className="flex-1 font-semibold">{field.label}</span>
            : <>
                {!field.isLabelHidden && <span className="w-24 truncate text-slate-500">{field.label}</span>}
                <span className="flex-1 truncate">{field.value ? (field.type.startsWith("password") ? "••••••" : field.value) : t("Empty")}</span>
                {field.pressKeysAfterPaste && <span className="rounded bg-slate-200 px-1">{KEY_PRESS_LABELS[field.pressKeysAfterPaste]}</span>}
                <Button title="Copy to Clipboard" disabled={!field.isEnable || !field.value} onClick={() => copy(field.value)}>{t("Copy")}</Button>
              </>}
          {field.type !== "section" && (
            <Switch on={field.isEnable} onChange={(isEnable) => store({ ...form, fields: form.fields.map((old, i) => (i === at ? { ...old, isEnable } : old)) })} />
          )}
        </div>
      ))}
      {updated && <span className="text-green-600">{t("Updated")}</span>}
    </div>
  );
}
