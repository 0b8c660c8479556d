// An open card's own view of a template, form or link clip; nothing for others.
// The template and form views load with the first open card that shows one.
import { lazy, Suspense } from "react";
import { StoredLinkCard } from "../history";
import type { EditedItem } from "./item";

const TemplateFillPanel = lazy(() => import("./TemplateFillPanel").then((module) => ({ default: module.TemplateFillPanel })));
const FormView = lazy(() => import("./FormView").then((module) => ({ default: module.FormView })));

export function CardKindView({ clip }: { clip: EditedItem }) {
  if (clip.isTemplate) return <Suspense fallback={null}><TemplateFillPanel clip={clip} /></Suspense>;
  if (clip.isForm) return <Suspense fallback={null}><FormView clip={clip} /></Suspense>;
  return clip.isLink ? <StoredLinkCard itemId={clip.itemId} link={clip.value ?? ""} /> : null;
}
