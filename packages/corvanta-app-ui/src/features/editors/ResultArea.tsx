// The result of a request or scraper test: shown as text (never as markup),
// tagged with the language of its content type.
import { useTranslation } from "react-i18next";
import { useState } from "react";
import { contentLanguage, resultBadge } from "./request_options";
import type { TestResult } from "./types";

export function ResultArea({ result, scraper = false, hasRules = true }: { result: TestResult; scraper?: boolean; hasRules?: boolean }) {
  const { t } = useTranslation("dashboard");
  const both = result.body !== null && result.filteredBody !== null;
  const [tab, setTab] = useState<"filtered" | "full">("filtered");
  const failed = (result.status ?? 0) >= 400;
  const filteredTitle = scraper ? ((result.foundCount ?? 0) > 1 ? t("Found {{count}} results", { count: result.foundCount ?? 0 }) : t("Found")) : t("Filtered");
  const shown = both ? (tab === "full" ? result.body : result.filteredBody) : result.filteredBody ?? result.body;
  const language = tab === "full" && scraper ? "html" : contentLanguage(result.contentType);
  return (
    <div data-testid="run-result" className={`mt-1 rounded border p-2 ${failed ? "border-red-300 bg-red-50" : "border-green-300 bg-green-50"}`}>
      <div className="mb-1 flex items-center gap-2 text-[11px]">
        {both && (["filtered", "full"] as const).map((name) => (
          <button key={name} type="button" onClick={() => setTab(name)} title={name === "full" ? t("Full Body Response") : t("Filtered Response")}
            className={`rounded px-1 ${tab === name ? "bg-white font-semibold" : ""}`}>{name === "full" ? t("Full") : filteredTitle}</button>
        ))}
        <span className="ml-auto text-slate-500">{result.body ? language : ""}</span>
        <span data-testid="result-badge" className={`rounded px-1 text-white ${failed || result.hasFiltersError ? "bg-red-600" : "bg-green-600"}`}>
          {resultBadge(result)}
        </span>
      </div>
      {scraper && !hasRules && <p className="text-xs">{t("You have no rules added.")}</p>}
      <pre className="max-h-48 overflow-auto text-xs whitespace-pre-wrap">{shown ?? t("No body returned for response")}</pre>
    </div>
  );
}
