// What other features use of this one; they import it from here only.
export { BoardPanel } from "./BoardPanel";
export { actionTitle, readItemOptions } from "./clip_rules";
export { ClipCard, StatusLine } from "./ClipCard";
export { ClipDetails } from "./ClipDetails";
export { ClipMenu } from "./ClipMenu";
export { CLIPS_QUERY } from "./commands";
export { requestClipDelete } from "./deleting";
export { locateClip } from "./locate";
export { NoteCard, useHoverDelay } from "./notes";
