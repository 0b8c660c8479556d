// Where the clip editors plug in: they register a component drawn inside a
// card while its clip is edited. Without one, editing shows nothing more.
import type { ComponentType } from "react";
import { slot, useSlot } from "../../state/subscription";
import { setDashboard } from "./store";
import type { ClipItem } from "./tree";

export interface ClipEditorProps {
  clip: ClipItem;
  // Drawn in the large view: taller value editors.
  inLargeView?: boolean;
  onClose: () => void;
}

// A slot: the cards drawn before the editors' module loads re-render once it does.
const editor = slot<ComponentType<ClipEditorProps> | null>(null);

// Answers the function that takes the editor out again.
export function setClipEditor(component: ComponentType<ClipEditorProps> | null): () => void {
  return editor.fill(component);
}

// The editors are heavy and most sessions never edit a clip: a page names how
// to load them, and they load with the first clip opened for editing.
let loader: (() => Promise<unknown>) | null = null;
let loading: Promise<unknown> | null = null;

export function setClipEditorLoader(load: (() => Promise<unknown>) | null) {
  loader = load;
  loading = null;
}

// Settles once the editor has loaded (or failed to).
export function loadClipEditor(): Promise<unknown> {
  if (editor.get() || !loader) return Promise.resolve();
  loading ??= loader().catch((error: unknown) => {
    loading = null;
    console.error("Failed to load the clip editor:", error);
  });
  return loading;
}

// Whether editing a clip shows an editor (now or once it has loaded).
export const hasClipEditor = () => editor.get() !== null || loader !== null;
export const useClipEditor = () => useSlot(editor);

export function openClipEditor(itemId: string | null) {
  setDashboard({ editClipId: itemId, renameClipId: null });
}

// The card's open name and note fields: the editor's Save asks them to save
// first. A field answers false when its text cannot be saved (a bad name).
type FaceField = () => boolean;
const faceFields = new Map<string, Set<FaceField>>();

export function registerFaceField(itemId: string, save: FaceField): () => void {
  const fields = faceFields.get(itemId) ?? new Set<FaceField>();
  fields.add(save);
  faceFields.set(itemId, fields);
  return () => {
    fields.delete(save);
    if (fields.size === 0 && faceFields.get(itemId) === fields) faceFields.delete(itemId);
  };
}

export const FACE_SAVE_WAIT_MS = 200;

// Saves the open fields of the clip's card, then gives their writes 200 ms;
// false when one refused (the editor's save stops).
export async function saveFaceFields(itemId: string): Promise<boolean> {
  const fields = [...(faceFields.get(itemId) ?? [])];
  if (fields.length === 0) return true;
  const saved = fields.map((save) => save()).every(Boolean);
  if (!saved) return false;
  await new Promise((resolve) => setTimeout(resolve, FACE_SAVE_WAIT_MS));
  return true;
}
