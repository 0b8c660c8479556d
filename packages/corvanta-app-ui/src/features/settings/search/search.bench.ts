// Settings search speed: building the index and one query per keystroke, in
// English and in German (run with `npx vitest bench --run search`).
import { bench, describe } from "vitest";
import de from "../../../i18n/locales/de";
import { buildSettingsSearch, type Lookup } from "./search";

const lookup: Lookup = (language, [ns, key]) => {
  if (language === "en") return key;
  const text = (de as Record<string, Record<string, unknown> | undefined>)[ns]?.[key];
  return typeof text === "string" ? text : undefined;
};
const TYPED = "stop words";
const needs = { isHistoryEnabled: true, isHistoryDetectLanguageEnabled: true };

for (const language of ["en", "de"]) {
  describe(`settings search (${language})`, () => {
    bench("build the index", () => {
      buildSettingsSearch("linux", language, lookup);
    });
    const search = buildSettingsSearch("linux", language, lookup);
    let typed = 0;
    bench("one keystroke", () => {
      typed = (typed % TYPED.length) + 1;
      search(TYPED.slice(0, typed), needs);
    });
  });
}
