// The web scraper: address, scraping rules in order, and how results return.
import { useTranslation } from "react-i18next";
import { newId } from "./ids";
import { COUNT_CHOICES, countButtonLabel, moveEntry, SEPARATORS, showsSeparator } from "./request_options";
import { MoveMenu, RemoveAll, RequestUrl } from "./RequestEditor";
import type { RequestOptions, RuleType, ScrapingRule } from "./types";
import { Button, Choice, Section, Switch, TextInput } from "./ui";

const ADD_NAMES: Record<RuleType, string> = {
  cssselector: "CSS Selector", regexfind: "RegEx Find", regexmatch: "RegEx Match", regexmatchfoundgroup: "RegEx Match Group", regexreplace: "RegEx Replace",
};
const RULE_NAMES: Record<RuleType, string> = { ...ADD_NAMES, regexmatchfoundgroup: "RegEx Group Match" };

interface Props {
  value: string;
  onChange: (value: string) => void;
  options: RequestOptions;
  setOptions: (options: RequestOptions) => void;
  onTest: () => void;
}

function RuleRow({ rule, index, count, onChange, onMove, onRemove }: {
  rule: ScrapingRule; index: number; count: number; onChange: (rule: ScrapingRule) => void; onMove: (delta: -1 | 1) => void; onRemove: () => void;
}) {
  const { t } = useTranslation("dashboard");
  const css = rule.ruleType === "cssselector";
  const text = (key: "filterText" | "returnAttribute" | "returnAttributeText" | "replace", label: string) => (
    <TextInput value={rule[key] ?? ""} placeholder={label} onChange={(value) => onChange({ ...rule, [key]: value })} />
  );
  return (
    <div className="mt-1 flex flex-wrap items-center gap-1">
      <span className="w-32 text-xs" title={t("Rule Type {{type}}", { type: RULE_NAMES[rule.ruleType] })}>{`${index + 1}. ${RULE_NAMES[rule.ruleType]}`}</span>
      <TextInput value={rule.value} placeholder={css ? t("Selector") : t("Rule's Value")} onChange={(value) => onChange({ ...rule, value })} />
      {css && [text("filterText", "Find Text"), text("returnAttribute", "Attribute Name"), text("returnAttributeText", "Attribute Text")]}
      {rule.ruleType === "regexreplace" && text("replace", "Replace Value")}
      <Switch on={rule.isEnable} onChange={(isEnable) => onChange({ ...rule, isEnable })} />
      <MoveMenu index={index} count={count} onMove={onMove} onRemove={onRemove} />
    </div>
  );
}

function ReturnOptions({ options, setOptions }: { options: RequestOptions; setOptions: (options: RequestOptions) => void }) {
  const { t } = useTranslation("dashboard");
  const scraping = options.scrapingOptions;
  const set = (change: Partial<RequestOptions["scrapingOptions"]>) => setOptions({ ...options, scrapingOptions: { ...scraping, ...change } });
  const current = COUNT_CHOICES.findIndex((choice) => choice.position === (scraping.returnPosition ?? null) && choice.count === scraping.returnCount);
  return (
    <Section title={t("Return Result As")}>
      <div className="flex flex-wrap items-center gap-1">
        <Choice title={t("Return Type")} value={scraping.returnType} options={[{ value: "Text", label: "Text" }, { value: "Array", label: t("Array") }]}
          onChange={(returnType) => set({ returnType })} />
        <span className="text-xs" data-testid="count-button">{countButtonLabel(scraping)}</span>
        <Choice title={t("Return Count Limit")} value={String(Math.max(current, 0))}
          options={COUNT_CHOICES.map((choice, at) => ({ value: String(at), label: choice.label ? t(choice.label) : String(choice.count) }))}
          onChange={(at) => set({ returnPosition: COUNT_CHOICES[Number(at)].position, returnCount: COUNT_CHOICES[Number(at)].count })} />
        {showsSeparator(scraping) && (
          <Choice title={t("Text Separator")} value={scraping.returnSeparator ?? ""} options={SEPARATORS.map((s) => ({ value: s.value, label: t(s.label) }))}
            onChange={(returnSeparator) => set({ returnSeparator })} />
        )}
      </div>
    </Section>
  );
}

export function ScraperEditor({ value, onChange, options, setOptions, onTest }: Props) {
  const { t } = useTranslation("dashboard");
  const rules = options.scrapingRules;
  const setRule = (at: number, rule: ScrapingRule | null) =>
    setOptions({ ...options, scrapingRules: rule ? rules.map((old, i) => (i === at ? rule : old)) : rules.filter((_, i) => i !== at) });
  return (
    <div>
      <label className="text-xs text-slate-500" title={t("Website URL")}>URL</label>
      <RequestUrl value={value} onChange={onChange} placeholder={t("Enter request url")} good="Website URL is valid" bad="Website URL might not be valid" />
      <div className="mt-1 flex gap-1">
        <Choice title={t("Add Scraping Rule")} value="" options={(Object.keys(ADD_NAMES) as RuleType[]).map((type) => ({ value: type, label: ADD_NAMES[type] }))}
          onChange={(ruleType) => setOptions({ ...options, scrapingRules: [...rules, { id: newId(), ruleType, value: "", isEnable: true }] })} />
        <Button tone="primary" onClick={onTest} testId="test-run">{t("Test Run")}</Button>
      </div>
      {rules.length > 0 && (
        <Section title={t("Scrapping Rules ({{count}})", { count: rules.length })} actions={<RemoveAll what="rules" count={rules.length} onRemove={() => setOptions({ ...options, scrapingRules: [] })} />}>
          {rules.map((rule, at) => (
            <RuleRow key={rule.id} rule={rule} index={at} count={rules.length} onChange={(next) => setRule(at, next)}
              onMove={(delta) => setOptions({ ...options, scrapingRules: moveEntry(rules, at, delta) })} onRemove={() => setRule(at, null)} />
          ))}
        </Section>
      )}
      {rules.length > 0 && <ReturnOptions options={options} setOptions={setOptions} />}
    </div>
  );
}
