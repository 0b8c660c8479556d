// Relative-time formatters per language, dropped when the language changes.
import { findLanguage } from "./languages";

const formatters = new Map<string, Intl.RelativeTimeFormat>();

export function relativeTimeFormatter(code: string): Intl.RelativeTimeFormat {
  let formatter = formatters.get(code);
  if (!formatter) {
    formatter = new Intl.RelativeTimeFormat(findLanguage(code)?.relativeTimeLocale ?? "en", { numeric: "auto" });
    formatters.set(code, formatter);
  }
  return formatter;
}

export function clearRelativeTimeFormatters() {
  formatters.clear();
}
