// The plain-text value: a growing area with the formatting tags, the
// global templates menu and the emoji picker.
import { useTranslation } from "react-i18next";
import { Smile } from "lucide-react";
import { lazy, Suspense, useRef, useState } from "react";
import { useSettings } from "../../state/settings";
import { addTag, FORMAT_TAGS, insertAt, removeTags, type Edit, type FormatTag } from "./formatting";

const EmojiPicker = lazy(() => import("./EmojiPicker"));

const TAG_TITLES: Record<FormatTag, string> = {
  copy: "Copy and Paste Formatting", mask: "Masked Text Formatting", blank: "Blank Text Formatting",
  hl: "Hightlight Text Formatting", h: "Header Formatting", b: "Bold Formatting", i: "Italic Formatting",
};

interface Props {
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
  tags?: readonly FormatTag[];
  rows?: number;
  templates?: boolean;
}

export function TextValueEditor({ value, onChange, placeholder: given, tags = FORMAT_TAGS, rows = 6, templates = true }: Props) {
  const { t } = useTranslation("dashboard");
  const placeholder = given ?? t("Enter value or drag from history");
  const area = useRef<HTMLTextAreaElement>(null);
  const [picking, setPicking] = useState(false);
  const enabled = useSettings((state) => state.globalTemplatesEnabled);
  const globals = useSettings((state) => state.globalTemplates).filter((template) => template.isEnabled);
  const apply = (edit: (text: string, start: number, end: number) => Edit) => {
    const node = area.current;
    if (!node) return;
    const next = edit(node.value, node.selectionStart, node.selectionEnd);
    onChange(next.text);
    requestAnimationFrame(() => {
      node.focus();
      node.setSelectionRange(next.selectionStart, next.selectionEnd);
    });
  };
  const lines = Math.min(rows, Math.max(2, value.split("\n").length));
  return (
    <div>
      <textarea ref={area} value={value} rows={lines} placeholder={placeholder} aria-label={placeholder} spellCheck={false}
        data-testid="value-text" onChange={(event) => onChange(event.target.value)}
        className="w-full resize-none rounded border border-slate-300 bg-white p-2 text-sm dark:border-slate-600 dark:bg-slate-900" />
      <div className="flex flex-wrap items-center gap-1" role="toolbar" aria-label={t("Formatting")}>
        {tags.map((tag) => (
          <button key={tag} type="button" title={TAG_TITLES[tag]} aria-label={TAG_TITLES[tag]}
            onClick={() => apply((text, start, end) => addTag(text, start, end, tag))}
            className="rounded bg-slate-100 px-1.5 font-mono text-[11px] text-slate-600 hover:bg-slate-200 dark:bg-slate-700 dark:text-slate-200">
            {tag}
          </button>
        ))}
        <button type="button" title={t("Remove Text Formatting")} aria-label={t("Remove Text Formatting")} onClick={() => apply(removeTags)}
          className="rounded px-1.5 text-[11px] text-slate-500 hover:bg-slate-200">✕</button>
        <button type="button" title={t("Emoji")} aria-label={t("Emoji")} aria-expanded={picking} data-testid="emoji-button" onClick={() => setPicking(!picking)}
          className="rounded px-1 text-slate-500 hover:bg-slate-200 dark:hover:bg-slate-700"><Smile size={14} /></button>
        {templates && enabled && globals.length > 0 && (
          <select aria-label={t("Global Templates")} value="" className="ml-auto rounded border border-slate-300 text-[11px]"
            onChange={(event) => apply((text, start, end) => insertAt(text, start, end, `{{${event.target.value}}}`))}>
            <option value="">{t("Global Templates")}</option>
            {globals.map((template) => <option key={template.id} value={template.name}>{template.name}</option>)}
          </select>
        )}
      </div>
      {picking && (
        <Suspense fallback={null}>
          <EmojiPicker onPick={(emoji) => apply((text, start, end) => insertAt(text, start, end, emoji))} />
        </Suspense>
      )}
    </div>
  );
}
