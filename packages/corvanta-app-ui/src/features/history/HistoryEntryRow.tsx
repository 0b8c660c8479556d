// One history entry in the list or the pinned section.
import { ArrowDown, ArrowUp, Copy, Ellipsis, GripVertical, Pin, Star, VenetianMask } from "lucide-react";
import { memo, useEffect } from "react";
import { useTranslation } from "react-i18next";
import { useShallow } from "zustand/react/shallow";
import { Text } from "../../i18n/Text";
import { usePage } from "../../state/page_state";
import { useSettings } from "../../state/settings";
import { setSignal, useSignal } from "../../state/signal_store";
import { copyEntry, pasteEntry } from "./actions";
import { movePinned } from "./commands";
import { previewOf, rowLabels, rowTint, type RowTint } from "../../entities/history/display";
import { EntryBody } from "./EntryBody";
import { EntryLabel } from "./EntryLabel";
import { StatusBadge } from "./StatusBadge";
import type { HistoryEntry } from "../../entities/history/entries";
import { autoGenerateLinkCard } from "./link_cards";
import { holdToDrag } from "./drag";
import { clickAction } from "./row_click";
import { pageKind } from "../../bridge/page_kind";
import { endHistoryDrag, startHistoryDrag } from "./history_drag";
import { historyState, setHistoryState, toggleIn, toggleSelected, useHistory } from "../../entities/history/store";

const TINTS: Record<RowTint, string> = {
  fresh: "bg-teal-50 dark:bg-teal-900/40", deleting: "border-red-500 bg-red-50 dark:bg-red-900/40", selected: "bg-amber-50 dark:bg-amber-900/40",
  keyboard: "bg-blue-50 dark:bg-blue-900/40", menu: "bg-slate-100 dark:bg-slate-700", saved: "bg-sky-50 dark:bg-sky-900/40",
  done: "bg-green-50 dark:bg-green-900/40", plain: "bg-white dark:bg-slate-800",
};

// A list row gets only what its place changes: a capture shifts every row
// down by one, and a row whose props stay the same is not drawn again.
interface RowProps {
  entry: HistoryEntry;
  term: string;
  // The first row of the list, captured less than a minute ago (its tint).
  fresh?: boolean;
  // The digit badge, while the digit modifier is held.
  digit?: number;
  // A pinned row's place in the pinned list.
  pinnedIndex?: number;
  isPinnedRow?: boolean;
  isFirstPinned?: boolean;
  isLastPinned?: boolean;
  // Drawn under the pointer while dragged: no controls, no actions.
  isDragPreview?: boolean;
  onMenu: (entry: HistoryEntry, x: number, y: number) => void;
}

const isCarried = (dragging: string | null, selected: string[], id: string) =>
  dragging !== null && (dragging.replace(/::pinned$/, "") === id || selected.includes(id));

const hasTextSelection = () => (window.getSelection()?.toString() ?? "") !== "";

function HistoryEntryRowView({ entry, term, fresh = false, digit, pinnedIndex = 0, isPinnedRow, isFirstPinned, isLastPinned, isDragPreview = false, onMenu }: RowProps) {
  const id = entry.historyId;
  const marks = useHistory(useShallow((state) => ({
    copied: state.copiedItem === id || state.specialCopiedItem === id,
    pasted: state.pastedItem === id || state.specialPastedItem === id,
    countDown: state.pastedItem === id ? state.pastingCountDown : state.specialPastedItem === id ? state.specialPastingCountDown : 0,
    saved: state.savedItem === id,
    selected: state.selectedIds.includes(id),
    keyboard: isPinnedRow ? state.focusArea === "pinned" && state.pinnedIndex === pinnedIndex : state.focusArea === "history" && state.keyboardId === id,
    deleting: state.armedDelete === id || (state.armedDelete === "multi" && state.selectedIds.includes(id))
      || (state.dropTarget === "trash" && isCarried(state.draggingId, state.selectedIds, id)),
    overPin: state.dropTarget === "history::pinnedzone" && isCarried(state.draggingId, state.selectedIds, id),
    dragged: state.draggingId === (isPinnedRow ? `${id}::pinned` : id),
    menuOpen: state.menuId === id,
    expanded: state.expandedIds.includes(id),
    wrapped: state.wrappedIds.includes(id),
    multi: state.isMultiSelect,
    hovered: state.hoveredId === (isPinnedRow ? `${id}::pinned` : id),
  })));
  const isAltHeld = usePage((state) => state.isAltHeld);
  const { t } = useTranslation("history");
  const limit = useSettings((state) => state.historyPreviewLineLimit);
  const isTimeHidden = useSettings((state) => state.isHistoryTimeHidden);
  const singleClickCopyPaste = useSettings((state) => state.isSingleClickToCopyPaste);
  const singleClickKeyboardFocus = useSettings((state) => state.isSingleClickKeyboardFocus);
  const largeViewId = useSignal("showLargeViewHistoryId");

  const value = entry.value ?? "";
  const preview = limit && limit > 0 && entry.value !== null
    ? previewOf(value, limit, { expanded: marks.expanded, isImageData: Boolean(entry.isImageData) })
    : { text: marks.expanded ? value : entry.valuePreview ?? value, moreLines: entry.valueMorePreviewLines ?? 0, moreChars: entry.valueMorePreviewChars ?? 0 };
  const tint = rowTint({ ...marks, fresh, keyboardSelected: marks.keyboard });
  const busy = marks.copied || marks.pasted || marks.saved;
  const showControls = !isDragPreview && ((marks.hovered && !busy) || marks.selected);

  useEffect(() => { if (!isDragPreview) void autoGenerateLinkCard(entry); }, [entry, isDragPreview]);

  const onClick = (event: React.MouseEvent) => {
    const action = clickAction({
      ctrl: event.ctrlKey, shift: event.shiftKey, alt: event.altKey, meta: event.metaKey, pasteModifier: event.altKey,
      hasTextSelection: hasTextSelection(), onRowButton: (event.target as HTMLElement).closest("button") !== null,
      singleClickCopyPaste, singleClickKeyboardFocus, largeViewOtherEntry: largeViewId !== null && largeViewId !== id,
    });
    if (action === "paste") void pasteEntry(id);
    else if (action === "copy") void copyEntry(id);
    else if (action === "toggleSelect") toggleSelected(id);
    else if (action === "keyboardSelect") {
      const state = historyState();
      if (isPinnedRow) setHistoryState({ focusArea: "pinned", pinnedIndex });
      else if (state.focusArea === "history" && state.keyboardId === id) setHistoryState({ focusArea: null, keyboardId: null });
      else setHistoryState({ focusArea: "history", keyboardId: id });
    } else if (action === "largeView") setSignal("showLargeViewHistoryId", largeViewId === id ? null : id);
    else if (action === "showInLargeView") setSignal("showLargeViewHistoryId", id);
  };
  const onDoubleClick = (event: React.MouseEvent) => {
    if (singleClickCopyPaste || hasTextSelection()) return;
    if (event.altKey || event.metaKey) void pasteEntry(id);
    else void copyEntry(id);
  };
  const hoverKey = isPinnedRow ? `${id}::pinned` : id;
  const labels = rowLabels(entry);
  return (
    <div data-history-id={isDragPreview ? undefined : id} className={isDragPreview ? "px-1 pb-1" : "history-item px-1 pb-1"}
      onMouseEnter={() => setHistoryState({ hoveredId: hoverKey })}
      onMouseLeave={() => historyState().hoveredId === hoverKey && setHistoryState({ hoveredId: null })}>
      {entry.showTimeAgo && !isPinnedRow && !isDragPreview && !isTimeHidden && (
        <div className="py-0.5 text-center text-[11px] text-slate-400" data-testid="time-heading">{entry.timeAgo}</div>
      )}
      <div role="button" tabIndex={-1} data-history-row onClick={onClick} onDoubleClick={onDoubleClick}
        onPointerDown={(event) => { if (!(event.target as HTMLElement).closest("button, a, input")) holdToDrag(event, hoverKey); }}
        draggable={pageKind() === "main"} onDragEnd={endHistoryDrag}
        // A held entry is already being carried: the browser's own drag (for boards) does not start too.
        onDragStart={(event) => { if (historyState().draggingId) event.preventDefault(); else startHistoryDrag(event, id); }}
        title={marks.hovered && entry.copiedFromApp ? t("Source {{app}}", { app: entry.copiedFromApp }) : undefined}
        onContextMenu={(event) => { event.preventDefault(); if (!event.ctrlKey && !event.metaKey) onMenu(entry, event.clientX, event.clientY); }}
        className={`relative rounded-md border px-2 py-1.5 ${tint === "deleting" ? "" : "border-transparent"} ${TINTS[tint]} ${marks.keyboard ? "scale-[0.98] ring-2 ring-blue-400" : ""} ${marks.overPin ? "bg-orange-50 dark:bg-orange-900/40" : ""} transition-opacity ${marks.dragged && !isDragPreview ? "opacity-70" : ""}`}>
        {marks.multi && !isPinnedRow && (
          <input type="checkbox" aria-label={t("Select")} checked={marks.selected} onChange={() => toggleSelected(id)}
            onClick={(event) => event.stopPropagation()} className="absolute top-1 left-1" />
        )}
        {digit !== undefined && !isPinnedRow && (
          <span className="absolute top-1 right-1 rounded bg-slate-700 px-1 text-[10px] text-white" data-testid="number-badge">{digit}</span>
        )}
        {entry.isFavorite && <span className={`absolute top-0 right-0 text-xs ${entry.isPinned ? "text-orange-500" : "text-amber-400"}`} aria-label={t("starred")}><Star size={12} fill="currentColor" /></span>}
        {!entry.isFavorite && entry.isPinned && !isPinnedRow && <span className="absolute top-0 right-0 text-xs text-slate-400" aria-label={t("pinned")}><Pin size={12} /></span>}
        <StatusBadge copied={marks.copied} pasted={marks.pasted} saved={marks.saved} countDown={marks.countDown} inView={largeViewId === id} lower={isFirstPinned} />
        <div className={marks.multi && !isPinnedRow ? "pl-5" : ""}>
          <EntryBody entry={entry} previewText={preview.text} term={term} expanded={marks.expanded} wrapped={marks.wrapped} />
        </div>
        <div className="mt-0.5 flex items-center justify-end gap-1 text-[10px] text-slate-500">
          {(preview.moreLines > 0 || preview.moreChars > 0 || marks.expanded) && !busy && (
            <button type="button" className="mr-auto" onClick={(event) => { event.stopPropagation(); setHistoryState({ expandedIds: toggleIn(historyState().expandedIds, id) }); }}>
              {marks.expanded ? <Text ns="history" k="- show less" /> : preview.moreLines > 0
                ? <Text ns="history" k="+{{count}} lines" values={{ count: preview.moreLines }} />
                : <Text ns="history" k="+{{count}} chars" values={{ count: preview.moreChars }} />}
            </button>
          )}
          {marks.expanded && (
            <button type="button" onClick={(event) => { event.stopPropagation(); setHistoryState({ wrappedIds: toggleIn(historyState().wrappedIds, id) }); }}>
              <Text ns="history" k={marks.wrapped ? "No Wrap" : "Lines Wrap"} />
            </button>
          )}
          {showControls ? (
            <>
              {isPinnedRow ? (
                <>
                  <button type="button" title={t("Move Up")} disabled={isFirstPinned} onClick={(event) => { event.stopPropagation(); void movePinned(id, true); }}><ArrowUp size={12} /></button>
                  <button type="button" title={t("Move Down")} disabled={isLastPinned} onClick={(event) => { event.stopPropagation(); void movePinned(id, false); }}><ArrowDown size={12} /></button>
                </>
              ) : <span title={new Date(entry.updatedAt).toLocaleString()}>{entry.timeAgoShort}</span>}
              <button type="button" title={isAltHeld ? t("Copy and Paste", { defaultValue: "Copy and Paste" }) : t("Copy to Clipboard", { defaultValue: "Copy to Clipboard" })} data-testid="copy-button"
                onClick={(event) => { event.stopPropagation(); void (isAltHeld ? pasteEntry(id) : copyEntry(id)); }}><Copy size={12} /></button>
              <span title={t("Drag")} className="cursor-grab" onPointerDown={(event) => { event.stopPropagation(); holdToDrag(event, hoverKey); }}><GripVertical size={12} /></span>
              <button type="button" title={t("Action Menu", { defaultValue: "Action Menu" })} data-testid="action-menu-button"
                onClick={(event) => { event.stopPropagation(); const rect = event.currentTarget.getBoundingClientRect(); onMenu(entry, rect.left, rect.bottom); }}><Ellipsis size={12} /></button>
            </>
          ) : (
            <>
              {labels.map((label) => (label === "mask"
                ? <span key={label} title={t("Found Masked Words", { defaultValue: "Found Masked Words" })}><VenetianMask size={12} /></span>
                : <EntryLabel key={label} label={label} />))}
              {entry.isImage && !entry.isLink && <span title={t("Image size in pixels", { defaultValue: "Image size in pixels" })}>{entry.imageWidth}x{entry.imageHeight}</span>}
            </>
          )}
        </div>
      </div>
    </div>
  );
}

export const HistoryEntryRow = memo(HistoryEntryRowView);
