// What other features use of this one; they import it from here only.
export { CardKindView } from "./CardKindView";
export { CodeEditor } from "./code/CodeEditor";
export { CODE_LANGUAGES } from "./code/language_names";
export { copyLinkCard, create, write } from "./commands";
export { readRequestOptions } from "./editor_state";
export { ImageEditor } from "./ImageEditor";
export { type EditedItem } from "./item";
export { KIND_NAMES, editorKind, kindChoice, type Kind } from "./kinds";
export { LinkEditor, PathEditor } from "./LinkPathEditors";
export { holdsOneLink } from "./links";
export { TextValueEditor } from "./TextValueEditor";
export { Button, Choice, Confirm, useSettled } from "./ui";
// The clip editors and their own screen load with the first clip opened for
// editing, as a chunk of their own.
export const loadClipEditors = () => import("./register");
