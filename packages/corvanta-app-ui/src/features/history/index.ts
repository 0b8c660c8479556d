// What other features use of this one; they import it from here only.
export { CAPTURE_EVENT } from "./capture";
export { CATALOGUE, type CatalogueCategory } from "./catalogue";
export { ClipLinkCard, LINK_CARD_QUERY, StoredLinkCard, useClipLinkCard } from "./ClipLinkCard";
export { movePinned } from "./commands";
export { ARM_MS, createPageDeleteDecision, type Decision } from "./delete_decision";
export { clipDropTarget, dropOutcome, historyIntoClip, onHistoryDroppedOnBoard, onHistoryDroppedOnClip, runDrop } from "./drag";
export { CodeBody, EntryBody } from "./EntryBody";
export { RouteTabs } from "./FootBar";
export { HISTORY_DRAG_TYPE, carriesHistory, endHistoryDrag } from "./history_drag";
export { closeKeyboardPinned, handleHistoryKey } from "./keys";
// Copying and pasting entries load when a page first does it.
export const loadHistoryActions = () => import("./actions");
