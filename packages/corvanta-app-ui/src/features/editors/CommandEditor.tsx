// The shell command: the command line, the optional regex filter and output
// template, and a Test Run that shows the output.
import { useTranslation } from "react-i18next";
import { CodeEditor } from "./code/CodeEditor";
import { newId } from "./ids";
import { present } from "./request_options";
import type { RequestOptions, ToggledText } from "./types";
import { Button, Switch, TextInput } from "./ui";
import { Text } from "../../i18n/Text";

export interface CommandOutput {
  text: string;
  failed: boolean;
}

interface Props {
  value: string;
  onChange: (value: string) => void;
  options: RequestOptions;
  setOptions: (options: RequestOptions) => void;
  output: CommandOutput | null;
  onTest: () => void;
  // The large view gives the command line more room.
  large?: boolean;
}

function OptionRow({ title, placeholder, option, onChange }: {
  title: string; placeholder: string; option: ToggledText; onChange: (option: ToggledText) => void;
}) {
  const { t } = useTranslation("dashboard");
  return (
    <div className="mt-1 flex items-center gap-1">
      <span className="w-36 text-xs text-slate-500">{title}</span>
      <TextInput value={option.value ?? ""} placeholder={placeholder} onChange={(value) => onChange({ ...option, value })} />
      <Switch on={option.isEnable !== false} onChange={(isEnable) => onChange({ ...option, isEnable })} />
      <Button onClick={() => onChange({})}>{t("Remove")}</Button>
    </div>
  );
}

export function CommandEditor({ value, onChange, options, setOptions, output, onTest, large = false }: Props) {
  const { t } = useTranslation("dashboard");
  const filter = present(options.outputRegexFilter);
  const template = present(options.outputTemplate);
  const add = (key: "outputRegexFilter" | "outputTemplate") =>
    setOptions({ ...options, [key]: { id: newId(), value: options[key]?.value ?? "", isEnable: true } });
  return (
    <div>
      <CodeEditor value={value} onChange={onChange} language="shell" wrap height={large ? 260 : 70} label={t("Command")} testId="value-command" />
      <div className="flex flex-wrap gap-1">
        {!filter && <Button onClick={() => add("outputRegexFilter")}>{t("Add Regex Match Group Filter")}</Button>}
        {!template && <Button onClick={() => add("outputTemplate")}>{t("Add Output Template")}</Button>}
        <Button tone="primary" onClick={onTest} testId="test-run">{t("Test Run")}</Button>
      </div>
      {filter && <OptionRow title={t("Regex Match Group Filter")} placeholder={t("Enter regex for output filer")} option={filter}
        onChange={(outputRegexFilter) => setOptions({ ...options, outputRegexFilter })} />}
      {template && <OptionRow title={t("Output Template")} placeholder={t("Wrap output using {{output}} placeholder")} option={template}
        onChange={(outputTemplate) => setOptions({ ...options, outputTemplate })} />}
      {template && output && !(template.value ?? "").includes("{{output}}") && (
        <p className="text-xs text-amber-600"><Text ns="dashboard" k="Template should have <b>{{placeholder}}</b> placeholder." values={{ placeholder: t("{{output}}") }} /></p>
      )}
      {output && (
        <pre data-testid="run-output" className={`mt-1 max-h-40 overflow-auto rounded p-2 text-xs whitespace-pre-wrap ${output.failed ? "bg-red-50 text-red-700" : "bg-green-50 text-green-800"}`}>
          <span className="mr-1 rounded bg-white px-1 text-[10px]">{output.failed ? t("error") : t("output")}</span>{output.text}
        </pre>
      )}
    </div>
  );
}
