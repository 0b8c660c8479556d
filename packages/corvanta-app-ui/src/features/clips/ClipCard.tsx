// One clip as a card: name, kind, marks, the action and menu buttons, and
// the details under the name when open.
import type { DraggableAttributes, DraggableSyntheticListeners } from "@dnd-kit/core";
import { AppWindow, ArrowDown, ArrowUp, Copy, Ellipsis, File, Folder, FormInput, Globe, GripVertical, Link, LocateFixed, Music, Play, Scaling, ScanSearch, Sparkles, Star, Pin, SquareTerminal, Braces, TextSearch } from "lucide-react";
import { createElement, lazy, memo, Suspense, useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { useShallow } from "zustand/react/shallow";
import { Text } from "../../i18n/Text";
import { usePage } from "../../state/page_state";
import { useSettings } from "../../state/settings";
import { copyClip, pasteClip } from "../../entities/clips/actions";
import { FindField, findsInClip, MarkedText } from "./clip_find";
import { ClipDetails } from "./ClipDetails";
import { ClipFaceEditor } from "./ClipFaceEditor";
import { actionTitle, cardColor, clipKind, clipNameProblem, isNewClip, KIND_TITLES, type ClipKind } from "./clip_rules";
import { change, updateItem } from "./commands";
import { useLongPress } from "./long_press";
import { NoteCard, NoteIcon, useHoverDelay } from "./notes";
import { DragBinding } from "./dnd_binding";
import { useBindingPaused, useCardTarget } from "./card_targets";
import { dragId } from "./dnd_ids";
import { useNearView } from "./near_view";
import { useCustomIcon } from "./icon_catalogue";
import { carriesHistory, dropHistoryOnClip } from "./history_drop";
import { openFromName, opensOnName } from "./name_open";
import { loadClipEditor, openClipEditor, registerFaceField, useClipEditor } from "../../entities/clips/editor_seam";
import { closeLargeView, setDashboard, toggleOpen, useDashboard } from "../../entities/clips/store";
import { borderClass, colorClasses } from "./styles";
import { sameFields, type ClipItem } from "../../entities/clips/tree";
import { plainText } from "../../i18n/plain_text";
import { useTranslation } from "react-i18next";
import { loadAudioButtons } from "../player";

// The player's control loads with the first audio clip shown.
const PlayPauseButton = lazy(() => loadAudioButtons().then((module) => ({ default: module.PlayPauseButton })));

const KIND_ICONS: Partial<Record<ClipKind, ReactNode>> = {
  link: <Link size={12} />, audio: <Music size={12} />, folder: <Folder size={12} />, file: <File size={12} />, app: <AppWindow size={12} />,
  executable: <Play size={12} />, command: <SquareTerminal size={12} />, form: <FormInput size={12} />, template: <Braces size={12} />,
  request: <Globe size={12} />, scraper: <ScanSearch size={12} />,
};

// The clip's own pictogram when it has one from the catalogue, else its kind icon.
function FaceIcon({ clip, kind }: { clip: ClipItem; kind: ClipKind }) {
  const icon = useCustomIcon(clip.icon, clip.iconVisibility, 12);
  if (icon === "hidden") return null;
  if (icon === "pending") return <span className="inline-block h-3 w-3" />;
  if (icon) return <span data-testid="clip-icon" title={clip.icon ?? ""} className="text-slate-500">{icon}</span>;
  return KIND_ICONS[kind] ? <span title={KIND_TITLES[kind]} className="text-slate-500">{KIND_ICONS[kind]}</span> : null;
}

interface CardProps {
  clip: ClipItem;
  // The colour of the clip's board, drawn when the clip has none.
  boardColor?: string | null;
  inPinnedStrip?: boolean;
  isFirst?: boolean;
  isLast?: boolean;
  canDrag: boolean;
  // Drawn enlarged in the large view: details always open.
  inLargeView?: boolean;
  // Shown among the global search's results: the term is marked in the
  // name, and "Locate Clip" runs `onLocate`.
  searchTerm?: string;
  onLocate?: (clip: ClipItem) => void;
  onMenu: (clip: ClipItem, x: number, y: number, inPinnedStrip: boolean) => void;
}

interface DragProps {
  nodeRef: (element: HTMLElement | null) => void;
  listeners: DraggableSyntheticListeners;
  attributes: Partial<DraggableAttributes>;
  isOver: boolean;
}

// The drag-and-drop side of a card, bound only while the card is near the
// window (or is the one being dragged). While another card is dragged the
// card lets go of its drag binding (card_targets.ts); its handlers stay (they
// start nothing meanwhile), so the face below, memoised, draws again only
// when its own clip or marks changed.
function ClipCardShell(props: CardProps) {
  const id = props.clip.itemId;
  const inPinnedStrip = props.inPinnedStrip ?? false;
  const [element, setElement] = useState<HTMLElement | null>(null);
  const near = useNearView(inPinnedStrip ? null : element);
  const dragged = useDashboard((state) => state.draggingId === id);
  const paused = useBindingPaused(near && !dragged);
  const bound = !inPinnedStrip && (near || dragged);
  const isOver = useCardTarget(id, element, bound);
  const [handles, setHandles] = useState<DragHandles>(UNBOUND);
  // The face calls the latest handlers through stable ones.
  const latest = useRef<DraggableSyntheticListeners>(undefined);
  const onChange = useCallback((listeners: DraggableSyntheticListeners, attributes: Partial<DraggableAttributes>) => {
    latest.current = listeners;
    setHandles((was) => (sameHandles(was, listeners, attributes) ? was : { listeners: forwarded(listeners, latest), attributes }));
  }, []);
  if (!bound && handles !== UNBOUND) setHandles(UNBOUND);
  const data = { type: "clip", clipId: id } as const;
  return (
    <>
      {bound && !paused && <DragBinding dragId={dragId(data)} data={data} disabled={!props.canDrag} node={element} onChange={onChange} />}
      {/* The face uses the handlers only on a card that may be dragged: binding
          and unbinding while the tab scrolls redraws no other face. */}
      <ClipCardFace {...props} nodeRef={setElement} listeners={props.canDrag ? handles.listeners : undefined}
        attributes={props.canDrag ? handles.attributes : UNBOUND.attributes} isOver={isOver} />
    </>
  );
}

interface DragHandles {
  listeners: DraggableSyntheticListeners;
  attributes: Partial<DraggableAttributes>;
}

// An unbound card keeps its place in the keyboard order of organize mode.
const UNBOUND: DragHandles = { listeners: undefined, attributes: { role: "button", tabIndex: 0 } };

const sameKeys = (a: object | undefined, b: object | undefined) =>
  (a === undefined) === (b === undefined) && Object.keys(a ?? {}).join() === Object.keys(b ?? {}).join();

function sameHandles(was: DragHandles, listeners: DraggableSyntheticListeners, attributes: Partial<DraggableAttributes>): boolean {
  const keys = Object.keys(attributes) as (keyof DraggableAttributes)[];
  return was !== UNBOUND && sameKeys(was.listeners, listeners) && sameKeys(was.attributes, attributes)
    && keys.every((key) => was.attributes[key] === attributes[key]);
}

function forwarded(listeners: DraggableSyntheticListeners, latest: { current: DraggableSyntheticListeners }): DraggableSyntheticListeners {
  if (!listeners) return undefined;
  return Object.fromEntries(Object.keys(listeners).map((name) => [name, (event: unknown) => latest.current?.[name]?.(event)]));
}

function ClipCardView({ clip, boardColor, inPinnedStrip = false, isFirst, isLast, canDrag, inLargeView = false, searchTerm, onLocate, onMenu,
  nodeRef, listeners, attributes, isOver }: CardProps & DragProps) {
  const { t } = useTranslation("dashboard");
  const id = clip.itemId;
  const marks = useDashboard(useShallow((state) => ({
    copied: state.copiedItem === id, pasted: state.pastedItem === id, running: state.runningItem === id,
    countDown: state.pastedItem === id ? state.pastingCountDown : 0, open: state.openClipIds.includes(id),
    selectedAt: state.selectedIds.indexOf(id),
    // An edited clip shown in the large view is edited there, not on its board.
    editing: state.editClipId === id && (inLargeView || state.largeViewClipId !== id), renaming: state.renameClipId === id,
    keyboard: inPinnedStrip ? false : state.keys.focusArea === "board" && state.keys.clipId === id,
    dragging: state.draggingId === id, located: state.locatedClipId === id,
  })));
  const notesEnabled = useSettings((state) => state.isClipNotesHoverCardsEnabled);
  const notesDelay = useSettings((state) => state.clipNotesHoverCardsDelayMS);
  const note = (clip.description ?? "").trim();
  const noteHover = useHoverDelay(notesEnabled && Boolean(note) && !canDrag && !marks.editing && !marks.renaming && !marks.dragging, notesDelay);
  const isAltHeld = usePage((state) => state.isAltHeld);
  const multiple = useSettings((state) => state.isMultipleClipsOpenEnabled);
  const singleClick = useSettings((state) => state.isSingleClickToCopyPaste);
  const box = useRef<HTMLDivElement | null>(null);
  const setBox = useCallback((element: HTMLDivElement | null) => { box.current = element; nodeRef(element); }, [nodeRef]);
  useEffect(() => { if (marks.keyboard) box.current?.scrollIntoView?.({ block: "nearest" }); }, [marks.keyboard]);
  // A located card comes into sight when it is drawn, also on a tab drawn later.
  useEffect(() => { if (marks.located) box.current?.scrollIntoView?.({ block: "center" }); }, [marks.located]);
  const color = colorClasses(cardColor(clip, boardColor, inPinnedStrip));
  const kind = clipKind(clip);
  const isNew = isNewClip(clip);
  const act = (paste: boolean) => void (paste ? pasteClip(id) : copyClip(id));
  // The find field lives while the details are open.
  const [find, setFind] = useState<string | null>(null);
  // The buttons shown on hover draw their icons only then: a tab shows
  // hundreds of cards, and most are never hovered.
  const [hovered, setHovered] = useState(false);
  const detailsShown = marks.open || inLargeView;
  const finding = find !== null && detailsShown;
  const longPress = useLongPress(!canDrag && !inPinnedStrip && !inLargeView && searchTerm === undefined && Boolean(clip.parentId)
    && !marks.editing && !marks.renaming, () => setDashboard({ organizedBoardId: clip.parentId ?? null }));
  const onClick = (event: React.MouseEvent) => {
    if (longPress.takeClick() || marks.editing || marks.renaming) return;
    if (event.shiftKey) return inLargeView ? closeLargeView() : toggleOpen(id, multiple);
    if (singleClick && !(event.target as HTMLElement).closest("button")) act(event.altKey || event.metaKey);
  };
  const onDoubleClick = (event: React.MouseEvent) => {
    if (marks.editing || marks.renaming || singleClick) return;
    act(event.altKey || event.metaKey);
  };
  const titles = [isNew && "New", clip.isPinned && "Pinned", clip.isFavorite && "Starred"].filter(Boolean).join(", ");
  return (
    <div ref={setBox} data-clip-id={id}
      className={`clip_tour group relative min-w-0 p-0.5 ${marks.dragging ? "opacity-50" : ""}`} title={titles || undefined}
      onMouseEnter={() => { setHovered(true); noteHover.enter(); }} onMouseLeave={() => { setHovered(false); noteHover.leave(); }}
      onDragOver={(event) => { if (marks.editing && carriesHistory(event)) { event.preventDefault(); event.stopPropagation(); } }}
      onDrop={(event) => { if (marks.editing && carriesHistory(event)) { event.stopPropagation(); void dropHistoryOnClip(event, clip); } }}>
      <StatusLine countDown={marks.countDown} copied={marks.copied} pasted={marks.pasted} running={marks.running} selectedAt={marks.selectedAt} form={Boolean(clip.isForm)} />
      <div role="button" tabIndex={marks.keyboard ? 0 : -1} onClick={onClick} onDoubleClick={onDoubleClick} onPointerDown={longPress.onPointerDown}
        onContextMenu={(event) => { event.preventDefault(); onMenu(clip, event.clientX, event.clientY, inPinnedStrip); }}
        {...(canDrag ? listeners : {})} {...(canDrag ? attributes : {})}
        className={`rounded-md border border-transparent px-2 py-1 ${color.bg} ${borderClass(clip.borderWidth)} ${color.border} ${marks.keyboard ? "ring-2 ring-blue-400" : ""} ${isOver && !marks.dragging ? "ring-2 ring-amber-400" : ""} ${marks.selectedAt >= 0 ? "ring-2 ring-amber-300" : ""} ${marks.located ? "ring-2 ring-sky-400" : ""}`}>
        <div className="flex items-center gap-1">
          <span className={`flex-1 truncate text-sm font-medium ${color.text} ${opensOnName(clip) ? "cursor-pointer hover:underline" : ""}`} data-testid="clip-name"
            onClick={(event) => { if (opensOnName(clip) && !event.shiftKey && !marks.editing && !marks.renaming) { event.stopPropagation(); void openFromName(clip); } }}>
            {searchTerm ? <MarkedText text={clip.name ?? ""} term={searchTerm} testId="clip-name-hit" /> : clip.name}
          </span>
          <NoteIcon clip={clip} />
          {isNew && <Sparkles size={12} className="text-teal-500" aria-label={t("new")} />}
          {clip.isFavorite && <Star size={12} className="text-amber-400" fill="currentColor" aria-label={t("starred")} />}
          {clip.isPinned && !inPinnedStrip && <Pin size={12} className="text-slate-400" aria-label={t("pinned")} />}
          <FaceIcon clip={clip} kind={kind} />
          <span className="hidden items-center gap-1 group-hover:flex">
            {inPinnedStrip && (
              <>
                <button type="button" title={plainText("history", "Move Up")} disabled={isFirst} onClick={(event) => { event.stopPropagation(); void change("move_pinned_clip_item_up_down", { itemId: id, moveUp: true }); }}>{hovered && <ArrowUp size={12} />}</button>
                <button type="button" title={plainText("history", "Move Down")} disabled={isLast} onClick={(event) => { event.stopPropagation(); void change("move_pinned_clip_item_up_down", { itemId: id, moveDown: true }); }}>{hovered && <ArrowDown size={12} />}</button>
              </>
            )}
            {inLargeView && clip.isImage && (
              <button type="button" title={t("Image Scale {{scale}}x", { scale: clip.imageScale === 2 ? 2 : 1 })} data-testid="clip-image-scale"
                onClick={(event) => { event.stopPropagation(); void updateItem(id, { imageScale: clip.imageScale === 2 ? 1 : 2 }); }}>
                {hovered && <Scaling size={12} />}
              </button>
            )}
            {detailsShown && findsInClip(clip) && (
              <button type="button" title={t("Find in clip")} data-testid="clip-find-button" onClick={(event) => { event.stopPropagation(); setFind(finding ? null : ""); }}>{hovered && <TextSearch size={12} />}</button>
            )}
            {onLocate && (
              <button type="button" title={t("Locate Clip")} data-testid="clip-locate" onClick={(event) => { event.stopPropagation(); onLocate(clip); }}>{hovered && <LocateFixed size={12} />}</button>
            )}
            {kind === "audio" ? <Suspense fallback={null}><PlayPauseButton source={{ id, sourceType: "clip", songUrl: (clip.value ?? "").trim(), isFile: Boolean(clip.isPath), name: clip.name ?? undefined }} /></Suspense>
              : <button type="button" data-testid="clip-copy" title={actionTitle(clip, isAltHeld)}
                onClick={(event) => { event.stopPropagation(); act(isAltHeld); }}>{hovered && <Copy size={12} />}</button>}
            <button type="button" title={t("Clip Menu")} data-testid="clip-menu-button"
              onClick={(event) => { event.stopPropagation(); const rect = event.currentTarget.getBoundingClientRect(); onMenu(clip, rect.left, rect.bottom, inPinnedStrip); }}>{hovered && <Ellipsis size={12} />}</button>
            {canDrag && !inPinnedStrip && <span title={t("Drag to Move")} className="cursor-grab">{hovered && <GripVertical size={12} />}</span>}
          </span>
        </div>
        {marks.renaming && <RenameField clip={clip} />}
        {marks.editing && <ClipFaceEditor clip={clip} inLargeView={inLargeView} />}
        {finding && <FindField term={find ?? ""} onTerm={setFind} onClose={() => setFind(null)} />}
        {detailsShown && <ClipDetails clip={clip} term={finding ? find ?? "" : ""} />}
      </div>
      {marks.editing && <EditorSlot clip={clip} inLargeView={inLargeView} />}
      {noteHover.shown && <NoteCard text={note} />}
    </div>
  );
}

// The registered editor, drawn while the clip is edited.
function EditorSlot({ clip, inLargeView }: { clip: ClipItem; inLargeView: boolean }) {
  const registered = useClipEditor();
  useEffect(() => { if (!registered) void loadClipEditor(); }, [registered]);
  return registered ? createElement(registered, { clip, inLargeView, onClose: () => openClipEditor(null) }) : null;
}

export function StatusLine({ countDown, copied, pasted, running, selectedAt, form }: { countDown: number; copied: boolean; pasted: boolean; running: boolean; selectedAt: number; form: boolean }) {
  let content: ReactNode = null;
  if (countDown > 0) content = <Text k={form ? "Run in {{pastingCountDown}}..." : "Paste in {{pastingCountDown}}..."} values={{ pastingCountDown: countDown }} />;
  else if (running) content = <Text k="Running..." />;
  else if (copied) content = <Text k="Copied" />;
  else if (pasted) content = <Text k="Pasted" />;
  else if (selectedAt >= 0) content = String(selectedAt + 1);
  if (!content) return null;
  return <span data-testid="clip-status" className="absolute -top-1 left-1/2 z-10 -translate-x-1/2 rounded-full bg-green-600 px-2 text-xs text-white">{content}</span>;
}

// Names of 1 to 150 characters; a refused one keeps the field open.
function RenameField({ clip }: { clip: ClipItem }) {
  const { t } = useTranslation("dashboard");
  const [problem, setProblem] = useState<ReturnType<typeof clipNameProblem>>(null);
  const field = useRef<HTMLInputElement | null>(null);
  const { itemId } = clip;
  // Enter here, or the editor's Save while the field is open.
  const save = useCallback(() => {
    const name = (field.current?.value ?? "").trim();
    const found = clipNameProblem(name);
    setProblem(found);
    if (found) return false;
    void change("update_item_by_id", { updatedItem: { itemId, name } });
    setDashboard({ renameClipId: null });
    return true;
  }, [itemId]);
  useEffect(() => registerFaceField(itemId, save), [itemId, save]);
  return (
    <div onClick={(event) => event.stopPropagation()}>
      <input ref={field} autoFocus defaultValue={clip.name} aria-label={t("Clip name")} placeholder={t("Enter clip name")} className="mt-1 w-full rounded border px-1 text-sm"
        onFocus={(event) => event.currentTarget.select()} onChange={() => setProblem(null)}
        onKeyDown={(event) => {
          event.stopPropagation();
          if (event.key === "Escape") setDashboard({ renameClipId: null });
          if (event.key === "Enter") save();
        }} />
      {problem && <span role="alert" className="text-xs text-red-600"><Text ns="dashboard" k={problem} /></span>}
    </div>
  );
}

// A card draws again when its clip changed, but not for its order number
// alone: a live move renumbers the cards it passes, which are only moved.
function sameCard(before: CardProps, after: CardProps): boolean {
  const keys = Object.keys(before) as (keyof CardProps)[];
  return keys.length === Object.keys(after).length
    && keys.every((key) => (key === "clip" ? sameFields(before.clip, after.clip, "orderNumber") : before[key] === after[key]));
}

const ClipCardFace = memo(ClipCardView);
export const ClipCard = memo(ClipCardShell, sameCard);
