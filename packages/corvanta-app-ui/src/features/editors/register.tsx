// Plugs the editors into the clips dashboard: the clip editor drawn in an
// edited card, and the fill panel or form view in an open card. The
// dashboard loads this module, with the editors, as one chunk of its own.
import { setClipEditor } from "../clips/editor_seam";
import { ClipEditor } from "./ClipEditor";
import { StoredLinkCard } from "./ClipLinkCard";
import { FormView } from "./FormView";
import type { EditedItem } from "./item";
import { TemplateFillPanel } from "./TemplateFillPanel";

// The open card's own view of a template, form or link clip; nothing for others.
export function CardKindView({ clip }: { clip: EditedItem }) {
  if (clip.isTemplate) return <TemplateFillPanel clip={clip} />;
  if (clip.isForm) return <FormView clip={clip} />;
  return clip.isLink ? <StoredLinkCard itemId={clip.itemId} link={clip.value ?? ""} /> : null;
}

setClipEditor(ClipEditor);

// The editors' own screens, in the same chunk.
export { default as ClipEditView } from "./ClipEditView";
export { MenuEditor } from "../menu/MenuEditor";
