// A template's text with each placeholder drawn as a chip: the field's label,
// or what the copy fills in (the field's value, a global template's value,
// the date, the clipboard).
import { momentOf, previewWord, type DateFormats } from "../../entities/clips/date_words";
import { isClipboardField } from "./clipboard_field";
import { maskClipboardText, templatePieces } from "./placeholders";
import type { GlobalTemplate } from "../../state/settings";
import type { TemplateField } from "./types";

export interface ChipSources {
  fields: TemplateField[];
  // The enabled global templates (none while they are switched off).
  globals: GlobalTemplate[];
  clipboard: string | null;
  dates: DateFormats;
}

type Chip = { shown: string; tone: "field" | "global" | "date" | "off" | "missing" };

const same = (a: string, b: string) => a.trim().toLowerCase() === b.trim().toLowerCase();

export function chipFor(name: string, show: "labels" | "values", sources: ChipSources, now = new Date()): Chip {
  const field = sources.fields.find((candidate) => same(candidate.label, name));
  const global = sources.globals.find((template) => same(template.name, name));
  if (field) {
    if (!field.isEnable) return { shown: field.label, tone: "off" };
    if (show === "labels") return { shown: field.label, tone: field.isGlobal ? "global" : "field" };
    if (isClipboardField(field)) return { shown: field.isValueMasked ? maskClipboardText(sources.clipboard ?? "") : sources.clipboard ?? "", tone: "field" };
    if (field.isGlobal && global) return { shown: global.value, tone: "global" };
    return { shown: field.value, tone: "field" };
  }
  const date = previewWord(name, sources.dates, momentOf(now));
  if (date !== null) return { shown: show === "labels" ? name : date, tone: "date" };
  if (global) return { shown: show === "labels" ? global.name : global.value, tone: "global" };
  return { shown: name, tone: "missing" };
}

const TONES: Record<Chip["tone"], string> = {
  field: "bg-green-100 text-green-800 dark:bg-green-900/50 dark:text-green-200",
  global: "bg-purple-100 text-purple-800 dark:bg-purple-900/50 dark:text-purple-200",
  date: "bg-sky-100 text-sky-800 dark:bg-sky-900/50 dark:text-sky-200",
  off: "bg-slate-200 text-slate-500 line-through dark:bg-slate-700",
  missing: "bg-red-100 text-red-700 dark:bg-red-900/50 dark:text-red-200",
};

export function TemplateTextView({ text, show, sources }: { text: string; show: "labels" | "values"; sources: ChipSources }) {
  return (
    <div data-testid="template-text" data-show={show} className="mt-1 rounded border border-slate-200 p-2 whitespace-pre-wrap dark:border-slate-700">
      {templatePieces(text).map((piece, at) => {
        if ("text" in piece) return <span key={at}>{piece.text}</span>;
        const chip = chipFor(piece.name, show, sources);
        return <span key={at} data-chip={chip.tone} className={`rounded px-0.5 ${TONES[chip.tone]}`}>{chip.shown}</span>;
      })}
    </div>
  );
}
