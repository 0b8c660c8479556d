// Plugs the editors into the clips dashboard: the clip editor drawn in an
// edited card. The dashboard loads this module, with the editors, as one
// chunk of its own.
import { setClipEditor } from "../../entities/clips/editor_seam";
import { ClipEditor } from "./ClipEditor";

setClipEditor(ClipEditor);

// The editor's own screen, in the same chunk.
export { default as ClipEditView } from "./ClipEditView";
