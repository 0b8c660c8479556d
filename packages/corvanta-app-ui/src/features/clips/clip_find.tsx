// "Find in Clip": a search field over an open card's text that marks every
// match in the value shown under the name.
import { X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { splitAtHits } from "../../entities/history/display";
import type { ClipItem } from "../../entities/clips/tree";

// Cards whose details show the value as text; images, forms and templates
// show something else.
export const findsInClip = (clip: ClipItem) => !clip.isImage && !clip.isForm && !clip.isTemplate && Boolean(clip.value);

// The text with each match of `term` (letter case ignored) marked.
export function MarkedText({ text, term, testId = "clip-find-hit" }: { text: string; term: string; testId?: string }) {
  const parts = splitAtHits(text, term);
  return <>{parts.map((part, at) => (at % 2 === 1 ? <mark key={at} data-testid={testId} className="rounded-sm bg-amber-300 text-slate-900">{part}</mark> : part))}</>;
}

// Escape empties the field, and on an empty field closes it.
export function FindField({ term, onTerm, onClose }: { term: string; onTerm: (term: string) => void; onClose: () => void }) {
  const { t } = useTranslation("dashboard");
  const placeholder = t("Find in clip", { defaultValue: "Find in clip" });
  return (
    <div className="mt-1 flex items-center gap-1" data-testid="clip-find"
      onClick={(event) => event.stopPropagation()} onDoubleClick={(event) => event.stopPropagation()} onPointerDown={(event) => event.stopPropagation()}>
      <input autoFocus type="search" value={term} placeholder={placeholder} aria-label={placeholder}
        onChange={(event) => onTerm(event.target.value)}
        onKeyDown={(event) => {
          event.stopPropagation();
          if (event.key !== "Escape") return;
          event.preventDefault();
          if (term) onTerm("");
          else onClose();
        }}
        className="min-w-0 flex-1 rounded border border-slate-300 px-1 text-xs dark:border-slate-600 dark:bg-slate-800" />
      <button type="button" title={t("Close Find", { defaultValue: "Close Find" })} aria-label={t("Close Find", { defaultValue: "Close Find" })} onClick={onClose}><X size={12} /></button>
    </div>
  );
}
