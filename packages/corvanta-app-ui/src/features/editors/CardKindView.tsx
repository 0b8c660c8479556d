// An open card's own view of a template, form or link clip; nothing for others.
import { StoredLinkCard } from "./ClipLinkCard";
import { FormView } from "./FormView";
import type { EditedItem } from "./item";
import { TemplateFillPanel } from "./TemplateFillPanel";

export function CardKindView({ clip }: { clip: EditedItem }) {
  if (clip.isTemplate) return <TemplateFillPanel clip={clip} />;
  if (clip.isForm) return <FormView clip={clip} />;
  return clip.isLink ? <StoredLinkCard itemId={clip.itemId} link={clip.value ?? ""} /> : null;
}
