// A clip's note: the note icon on the card face, and the hover card that
// shows the note rendered from Markdown (sanitised) within the size limits.
import { BookOpenText, Contact, FileText, MessageSquareText, NotebookPen, type LucideIcon } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { call } from "../../bridge/commands";
import { useSettings } from "../../state/settings";
import { noteOptionsOf } from "./clip_menu";
import type { ClipItem } from "../../entities/clips/tree";

export const NOTE_ICON_HOVER_MS = 300;
const NOTE_ICONS: Record<string, LucideIcon> = { MessageSquareText, FileText, BookOpenText, Contact, NotebookPen };

export interface NoteIconChoice { show: boolean; type: string; visibility: string; color: string | null }

// The clip's own note options over the global ones; no icon without a note.
export function noteIconChoice(clip: ClipItem, globalShow: boolean, globalType: string): NoteIconChoice {
  const options = noteOptionsOf(clip) ?? {};
  const hasNote = Boolean((clip.description ?? "").trim());
  const show = hasNote && (typeof options.showIcon === "boolean" ? options.showIcon : globalShow);
  const type = typeof options.iconType === "string" && Object.hasOwn(NOTE_ICONS, options.iconType) ? options.iconType
    : Object.hasOwn(NOTE_ICONS, globalType) ? globalType : "MessageSquareText";
  const visibility = typeof options.iconVisibility === "string" ? options.iconVisibility : "always";
  return { show, type, visibility, color: typeof options.iconColor === "string" ? options.iconColor : null };
}

const rendered = new Map<string, string>();
const RENDERED_KEPT = 100;

// The note as sanitised HTML: the page's Markdown module when loaded, else
// the back end's converter; plain text (null) when neither answers.
export async function renderNote(text: string): Promise<string | null> {
  const known = rendered.get(text);
  if (known !== undefined) return known;
  let html: string;
  try {
    const module = window.markdown ? await window.markdown.ready : null;
    html = module ? module.parse(text) : await call("format_convert", { text, conversionType: "markdown_to_html" });
  } catch (error) {
    console.error("Failed to render the note", error);
    return null;
  }
  // The sanitiser loads with the first note shown.
  const { default: DOMPurify } = await import("dompurify");
  const clean = DOMPurify.sanitize(html, { USE_PROFILES: { html: true } });
  if (rendered.size >= RENDERED_KEPT) rendered.delete(rendered.keys().next().value as string);
  rendered.set(text, clean);
  return clean;
}

export function NoteBody({ text }: { text: string }) {
  const [html, setHtml] = useState<string | null>(() => rendered.get(text) ?? null);
  useEffect(() => {
    let live = true;
    void renderNote(text).then((value) => { if (live) setHtml(value); });
    return () => { live = false; };
  }, [text]);
  return html === null
    ? <div className="whitespace-pre-wrap">{text}</div>
    : <div className="note-markdown [&_a]:underline [&_ul]:list-disc [&_ul]:pl-4" dangerouslySetInnerHTML={{ __html: html }} />;
}

export function NoteCard({ text }: { text: string }) {
  const width = useSettings((state) => state.clipNotesMaxWidth);
  const height = useSettings((state) => state.clipNotesMaxHeight);
  return (
    <div role="tooltip" data-testid="clip-note-card" style={{ maxWidth: width, maxHeight: height }}
      className="absolute top-full left-2 z-30 mt-1 overflow-auto rounded-md border border-amber-200 bg-amber-50 p-2 text-xs text-slate-700 shadow-lg dark:border-amber-700 dark:bg-slate-700 dark:text-slate-100">
      <NoteBody text={text} />
    </div>
  );
}

// Shows `content` after `delay` ms of hovering while `enabled`.
export function useHoverDelay(enabled: boolean, delay: number) {
  const [shown, setShown] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const enter = () => {
    if (!enabled) return;
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setShown(true), delay);
  };
  const leave = () => { clearTimeout(timer.current); setShown(false); };
  return { shown: shown && enabled, enter, leave };
}

export function NoteIcon({ clip }: { clip: ClipItem }): ReactNode {
  const globalShow = useSettings((state) => state.isNoteIconsEnabled);
  const globalType = useSettings((state) => state.defaultNoteIconType);
  const choice = noteIconChoice(clip, globalShow, globalType);
  const hover = useHoverDelay(choice.show, NOTE_ICON_HOVER_MS);
  if (!choice.show) return null;
  const Icon = NOTE_ICONS[choice.type];
  return (
    <span data-testid="clip-note-icon" className={`relative text-amber-500 ${choice.visibility === "always" ? "" : "hidden group-hover:inline"}`}
      style={choice.color ? { color: choice.color } : undefined}
      onMouseEnter={(event) => { event.stopPropagation(); hover.enter(); }} onMouseLeave={hover.leave}>
      <Icon size={12} />
      {hover.shown && <NoteCard text={clip.description ?? ""} />}
    </span>
  );
}
