// The card's own edit row while its clip is edited: colour and border,
// "Rename", the note ("Add note" / "Edit Note") and "Close Edit".
import { NotebookPen } from "lucide-react";
import { useState } from "react";
import { Text } from "../../i18n/Text";
import { ColorBorderChooser } from "./ColorBorderChooser";
import { updateItem } from "./commands";
import { openClipEditor } from "./editor_seam";
import { setDashboard } from "./store";
import type { ClipItem } from "./tree";

const CLIP_BORDERS = [0, 1, 2, 3, 4, 5] as const;

export function ClipFaceEditor({ clip }: { clip: ClipItem }) {
  const note = clip.description ?? "";
  const [noting, setNoting] = useState(false);
  const saveNote = (text: string) => { if (text !== note) void updateItem(clip.itemId, { description: text }); };
  return (
    <div className="mt-1 space-y-1 text-xs" data-testid="clip-face-editor" onClick={(event) => event.stopPropagation()} onPointerDown={(event) => event.stopPropagation()}>
      <ColorBorderChooser color={clip.color} borderWidth={clip.borderWidth} widths={CLIP_BORDERS} onChange={(fields) => void updateItem(clip.itemId, fields)} />
      <div className="flex items-center gap-2">
        <button type="button" onClick={() => setDashboard({ renameClipId: clip.itemId })}><Text ns="dashboard" k="Rename" /></button>
        <button type="button" title={note.trim() ? "Edit Note" : undefined} onClick={() => setNoting(!noting)}>
          {note.trim() ? <NotebookPen size={12} aria-label="Edit Note" /> : <Text ns="dashboard" k="Add note" />}
        </button>
        <span className="flex-1" />
        <button type="button" onClick={() => openClipEditor(null)}><Text ns="dashboard" k="Close Edit" /></button>
      </div>
      {noting && (
        <textarea autoFocus defaultValue={note} rows={Math.min(5, Math.max(2, note.split("\n").length))} placeholder="Enter clip note" aria-label="Enter clip note"
          onKeyDown={(event) => { event.stopPropagation(); if (event.key === "Escape") setNoting(false); }}
          onBlur={(event) => { saveNote(event.target.value); setNoting(false); }}
          className="w-full rounded border px-1 dark:bg-slate-700" />
      )}
    </div>
  );
}
