// The state of an open clip editor, its test runs and its save.
import { useState } from "react";
import { settings } from "../../state/settings";
import { call, type CommandArgs } from "../../bridge";
import { updateItem } from "./commands";
import type { CommandOutput } from "./CommandEditor";
import { readFormTemplateOptions, readItemOptions, readRequestOptions } from "./editor_state";
import type { EditedItem } from "./item";
import { editorKind, kindChoice, type Kind } from "./kinds";
import { resultFailed, resultFromAnswer, resultFromRejection, scrapingRun, shellRun, storedRequestOptions, webRequestRun } from "./request_options";
import { runSignature, saveClip, type LastTest, type SaveOutcome } from "./save";
import type { RequestOptions, TestResult } from "./types";

export function useClipEditor(item: EditedItem) {
  const [value, setValueState] = useState(item.value ?? "");
  const [kind, setKind] = useState<Kind>(() => editorKind(item));
  const [language, setLanguage] = useState(item.detectedLanguage ?? "");
  const [itemOptions, setItemOptions] = useState(() => readItemOptions(item.itemOptions));
  const [requestOptions, setRequestOptions] = useState(() => readRequestOptions(item.requestOptions));
  const [formTemplate, setFormTemplate] = useState(() => readFormTemplateOptions(item.formTemplateOptions));
  const [result, setResult] = useState<TestResult | null>(null);
  const [output, setOutput] = useState<CommandOutput | null>(null);
  const [lastTest, setLastTest] = useState<LastTest | null>(null);

  const setValue = (next: string) => {
    setValueState(next);
    if (kind === "isCommand") setOutput(null);
  };

  const chooseKind = (next: Kind, nextLanguage = "") => {
    setKind(next);
    setLanguage(next === "isCode" ? nextLanguage : "");
    void updateItem(item.itemId, kindChoice(next, nextLanguage));
  };

  // A method change is stored at once; the other options wait for Save.
  const changeMethod = (options: RequestOptions) => {
    setRequestOptions(options);
    void updateItem(item.itemId, { requestOptions: JSON.stringify(storedRequestOptions(options)) });
  };

  const remember = (failed: boolean, status: number | null, filtersError: boolean) =>
    setLastTest({ signature: runSignature(value, requestOptions), failed, status, filtersError });

  const testRun = async () => {
    if (kind === "isCommand") {
      try {
        setOutput({ text: String(await call("run_shell_command", shellRun(value, requestOptions) as CommandArgs<"run_shell_command">)), failed: false });
        remember(false, null, false);
      } catch (error) {
        setOutput({ text: String(error), failed: true });
        remember(true, null, false);
      }
      return;
    }
    setResult(null);
    let next: TestResult;
    try {
      next = resultFromAnswer(kind === "isWebRequest"
        ? await call("run_web_request", webRequestRun(value, requestOptions))
        : await call("run_web_scraping", scrapingRun(value, requestOptions) as CommandArgs<"run_web_scraping">));
    } catch (error) {
      next = resultFromRejection(error);
    }
    setResult(next);
    remember(resultFailed(next), next.status, Boolean(next.hasFiltersError));
  };

  const save = (asIs: boolean): Promise<SaveOutcome> => saveClip({
    itemId: item.itemId, kind, value, itemOptions, requestOptions, formTemplate, lastTest,
    datePlaceholders: settings().isDatePlaceholdersEnabled, asIs,
  });

  return {
    value, setValue, kind, language, chooseKind, itemOptions, setItemOptions, requestOptions, setRequestOptions, changeMethod,
    formTemplate, setFormTemplate, result, output, testRun, save,
  };
}
