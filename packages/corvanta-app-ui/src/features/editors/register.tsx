// Plugs the editors into the clips dashboard: the clip editor drawn in an
// edited card, and the fill panel or form view in an open card. Both load
// with their own chunks when first drawn.
import { lazy, Suspense } from "react";
import { setClipEditor, type ClipEditorProps } from "../clips/editor_seam";
import type { EditedItem } from "./item";

const ClipEditor = lazy(() => import("./ClipEditor"));
const TemplateFillPanel = lazy(() => import("./TemplateFillPanel").then((module) => ({ default: module.TemplateFillPanel })));
const FormView = lazy(() => import("./FormView").then((module) => ({ default: module.FormView })));

export function HostedClipEditor({ clip, onClose }: ClipEditorProps) {
  return <Suspense fallback={null}><ClipEditor clip={clip} onClose={onClose} /></Suspense>;
}

// The open card's own view of a template or form clip; nothing for others.
export function CardKindView({ clip }: { clip: EditedItem }) {
  if (!clip.isTemplate && !clip.isForm) return null;
  return <Suspense fallback={null}>{clip.isTemplate ? <TemplateFillPanel clip={clip} /> : <FormView clip={clip} />}</Suspense>;
}

setClipEditor(HostedClipEditor);
