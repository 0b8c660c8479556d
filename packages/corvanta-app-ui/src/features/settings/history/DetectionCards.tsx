import { useState } from "react";
import { Text } from "../../../i18n/Text";
import { plainSetters, useSettings } from "../../../state/settings";
import { FIELD, SettingCard } from "../card_parts";
import { DragList } from "./DragList";
import { minLinesFromField, startingPriority, toggleLanguage } from "./rules";

function MinLinesCard() {
  const stored = useSettings((state) => state.historyDetectLanguageMinLines);
  const [text, setText] = useState(String(stored));
  return (
    <SettingCard title="Minimum number of lines to trigger detection">
      <label className="flex w-40 flex-col text-xs"><Text ns="settings" k="Number of lines" />
        <input className={FIELD} value={text} inputMode="numeric" onChange={(event) => {
          setText(event.target.value);
          const next = minLinesFromField(event.target.value);
          if (next !== null) void plainSetters.setHistoryDetectLanguageMinLines(next);
        }} />
      </label>
    </SettingCard>
  );
}

function LanguagesCard() {
  const supported = useSettings((state) => state.CONST.APP_DETECT_LANGUAGES_SUPPORTED);
  const enabled = useSettings((state) => state.historyDetectLanguagesEnabledList);
  const priority = startingPriority(useSettings((state) => state.historyDetectLanguagesPrioritizedList), enabled);
  const toggle = (language: string) => {
    const next = toggleLanguage(enabled, priority, language);
    if (!next) return;
    void plainSetters.setHistoryDetectLanguagesEnabledList(next.enabled);
    void plainSetters.setHistoryDetectLanguagesPrioritizedList(next.priority);
  };
  return (
    <SettingCard title="Programming Language Selection" text="To ensure the best detection accuracy, please select up to 7 languages. Limiting choices improves precision.">
      <div className="flex flex-wrap gap-1" data-testid="detect-languages">
        {supported.map((language) => (
          <button key={language} type="button" aria-pressed={enabled.includes(language)} onClick={() => toggle(language)}
            className={`rounded border px-2 py-0.5 text-xs ${enabled.includes(language) ? "border-sky-600 bg-sky-100 dark:bg-sky-900/40" : "border-slate-300 dark:border-slate-600"}`}>
            {language}
          </button>
        ))}
      </div>
      {priority.length > 0 && (
        <div data-setting="Prioritize Language Detection" className="mt-3">
          <p className="text-sm font-semibold"><Text ns="settings" k="Prioritize Language Detection" /></p>
          <p className="mb-1 text-xs text-slate-600 dark:text-slate-400"><Text ns="settings" k="Drag and drop to prioritize languages for detection. The higher a language is in the list, the higher its detection priority." /></p>
          <DragList items={priority} render={(language) => language}
            onMove={(next) => void plainSetters.setHistoryDetectLanguagesPrioritizedList(next)} />
        </div>
      )}
    </SettingCard>
  );
}

export function DetectionCards() {
  const on = useSettings((state) => state.isHistoryDetectLanguageEnabled);
  return (
    <>
      <SettingCard title="Programming Language Detection" text="Enable programming language detection"
        toggle={{ checked: on, onChange: (value) => void plainSetters.setIsHistoryDetectLanguageEnabled(value) }} />
      {on && <MinLinesCard />}
      {on && <LanguagesCard />}
    </>
  );
}
