// Where the clip editors plug in: they register a component drawn inside a
// card while its clip is edited. Without one, editing shows nothing more.
import type { ComponentType } from "react";
import { setDashboard } from "./store";
import type { ClipItem } from "./tree";

export interface ClipEditorProps {
  clip: ClipItem;
  onClose: () => void;
}

let editor: ComponentType<ClipEditorProps> | null = null;

export function setClipEditor(component: ComponentType<ClipEditorProps> | null) {
  editor = component;
}

export const clipEditor = () => editor;

export function openClipEditor(itemId: string | null) {
  setDashboard({ editClipId: itemId, renameClipId: null });
}
