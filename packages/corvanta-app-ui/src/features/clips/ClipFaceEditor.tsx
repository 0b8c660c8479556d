// The card's own edit row while its clip is edited: colour and border,
// "Rename", the note ("Add note" / "Edit Note"), moving the editor between
// the card and the large view, and "Close Edit".
import { Maximize2, Minimize2, NotebookPen } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { Text } from "../../i18n/Text";
import { ColorBorderChooser } from "./ColorBorderChooser";
import { updateItem } from "./commands";
import { openClipEditor, registerFaceField } from "../../entities/clips/editor_seam";
import { setDashboard } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";
import { useTranslation } from "react-i18next";

const CLIP_BORDERS = [0, 1, 2, 3, 4, 5] as const;

export function ClipFaceEditor({ clip, inLargeView = false }: { clip: ClipItem; inLargeView?: boolean }) {
  const { t } = useTranslation("dashboard");
  const note = clip.description ?? "";
  const [noting, setNoting] = useState(false);
  const saveNote = (text: string) => { if (text !== note) void updateItem(clip.itemId, { description: text }); };
  return (
    <div className="mt-1 space-y-1 text-xs" data-testid="clip-face-editor" onClick={(event) => event.stopPropagation()} onPointerDown={(event) => event.stopPropagation()}>
      <ColorBorderChooser color={clip.color} borderWidth={clip.borderWidth} widths={CLIP_BORDERS} onChange={(fields) => void updateItem(clip.itemId, fields)} />
      <div className="flex items-center gap-2">
        <button type="button" onClick={() => setDashboard({ renameClipId: clip.itemId })}><Text ns="dashboard" k="Rename" /></button>
        <button type="button" title={note.trim() ? t("Edit Note") : undefined} onClick={() => setNoting(!noting)}>
          {note.trim() ? <NotebookPen size={12} aria-label={t("Edit Note")} /> : <Text ns="dashboard" k="Add note" />}
        </button>
        <span className="flex-1" />
        <button type="button" data-testid="clip-expand-edit" title={t(inLargeView ? "Close Expand Edit" : "Expand Edit")} aria-label={t(inLargeView ? "Close Expand Edit" : "Expand Edit")}
          onClick={() => setDashboard({ largeViewClipId: inLargeView ? null : clip.itemId })}>
          {inLargeView ? <Minimize2 size={12} /> : <Maximize2 size={12} />}
        </button>
        <button type="button" onClick={() => openClipEditor(null)}><Text ns="dashboard" k="Close Edit" /></button>
      </div>
      {noting && <NoteField note={note} onSave={saveNote} onClose={() => setNoting(false)} itemId={clip.itemId} />}
    </div>
  );
}

// The note field "Enter clip note": saved when it loses the focus, or by the
// editor's Save while it is open.
function NoteField({ itemId, note, onSave, onClose }: { itemId: string; note: string; onSave: (text: string) => void; onClose: () => void }) {
  const { t } = useTranslation("dashboard");
  const field = useRef<HTMLTextAreaElement | null>(null);
  const saved = useRef(false);
  const save = useCallback(() => {
    if (!saved.current && field.current) onSave(field.current.value);
    saved.current = true;
    onClose();
    return true;
  }, [onSave, onClose]);
  useEffect(() => registerFaceField(itemId, save), [itemId, save]);
  return (
    <textarea ref={field} autoFocus defaultValue={note} rows={Math.min(5, Math.max(2, note.split("\n").length))} placeholder={t("Enter clip note")} aria-label={t("Enter clip note")}
      onKeyDown={(event) => { event.stopPropagation(); if (event.key === "Escape") onClose(); }}
      onBlur={save}
      className="w-full rounded border px-1 dark:bg-slate-700" />
  );
}
