// The entry in full over the right pane, with its labels, the copy button and
// the menu under it.
import { Copy, Ellipsis, VenetianMask, X } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { Text } from "../../i18n/Text";
import { usePage } from "../../state/page_state";
import { setSignal, useSignal } from "../../state/signal_store";
import { ClipLinkCard } from "./ClipLinkCard";
import { socialPost } from "./social_posts";
import { copyEntry, pasteEntry } from "./actions";
import { hasLinkCard, rowLabels, videoId } from "../../entities/history/display";
import { CodeBody, EntryBody, LinkCard, LinkedText, VideoEmbed } from "./EntryBody";
import type { HistoryEntry } from "../../entities/history/entries";
import { EntryLabel } from "./EntryLabel";
import { StatusBadge, useActionMarks } from "./StatusBadge";

type OnMenu = (entry: HistoryEntry, x: number, y: number) => void;

export function LargeView({ entries, onMenu }: { entries: HistoryEntry[]; onMenu: OnMenu }) {
  const id = useSignal("showLargeViewHistoryId");
  const entry = id ? entries.find((candidate) => candidate.historyId === id) : undefined;
  const [wrapped, setWrapped] = useState(true);
  const { t } = useTranslation();
  if (!entry) return null;
  const close = () => setSignal("showLargeViewHistoryId", null);
  return (
    <section data-testid="large-view" className="absolute inset-0 z-20 flex flex-col overflow-auto rounded-lg bg-white p-3 dark:bg-slate-800"
      onContextMenu={(event) => { event.preventDefault(); onMenu(entry, event.clientX, event.clientY); }}>
      <div className="flex justify-between text-xs text-slate-400">
        <span>{entry.timeAgo}</span>
        <button type="button" aria-label={t("Close", { defaultValue: "Close" })} onClick={close}><X size={14} /></button>
      </div>
      <div className="flex-1 overflow-auto py-2">
        <LargeBody entry={entry} wrapped={wrapped} />
      </div>
      <LargeFooter entry={entry} wrapped={wrapped} onWrap={() => setWrapped(!wrapped)} onMenu={onMenu} />
      <button type="button" className="mt-1 self-center rounded bg-slate-100 px-3 text-sm dark:bg-slate-700" onClick={close}>
        <Text k="Close" />
      </button>
    </section>
  );
}

// A file of the data folder as the page may load it (the local-file scheme).
export function localFileAddress(path: string): string {
  return `asset://localhost/${encodeURIComponent(path)}`;
}

const isPlainImage = (entry: HistoryEntry) => Boolean(entry.isImage && !entry.isLink && !entry.isImageData);

// Images at full resolution, drawn at half their size for sharpness; code over
// the whole value, scrolling both ways; a video at least 530 px wide; a post
// of X or Instagram as a post preview; the rest as the row shows it expanded,
// with the track's year on its card.
function LargeBody({ entry, wrapped }: { entry: HistoryEntry; wrapped: boolean }) {
  const [fullFailed, setFullFailed] = useState(false);
  const value = entry.value ?? "";
  if (isPlainImage(entry)) {
    const full = entry.imagePathFullRes && !fullFailed ? localFileAddress(entry.imagePathFullRes) : null;
    const width = entry.imageWidth ? entry.imageWidth / 2 : undefined;
    return (
      <img src={full ?? entry.imageDataUrl ?? ""} alt="" draggable={false} decoding="async" data-testid="large-image"
        style={{ width }} className="max-w-none" onError={() => full && setFullFailed(true)} />
    );
  }
  if (entry.detectedLanguage && value) {
    return <div className="overflow-auto"><CodeBody code={value.replace(/\n+$/, "")} language={entry.detectedLanguage} term="" wrapped={wrapped} /></div>;
  }
  const video = entry.isLink && entry.isVideo ? videoId(value) : null;
  if (video) return <><VideoEmbed id={video} link={value} large /><div className="text-xs break-all">{value}</div></>;
  const meta = entry.linkMetadata;
  const post = meta && hasLinkCard(entry) ? socialPost(meta.linkUrl || value) : null;
  if (meta && (post || meta.linkIsTrack)) {
    return (
      <>
        {post ? <ClipLinkCard meta={meta} link={meta.linkUrl || value} /> : <LinkCard entry={entry} withYear />}
        <div className={`text-sm ${wrapped ? "whitespace-pre-wrap break-words" : "overflow-x-auto whitespace-pre"}`} data-testid="entry-text">
          <LinkedText text={value} links={entry.arrLinks} term="" />
        </div>
      </>
    );
  }
  return <EntryBody entry={entry} previewText={value} term="" expanded wrapped={wrapped} />;
}

// The mask icon's tooltip shows after the pointer rested 600 ms.
function MaskMark() {
  const [hovered, setHovered] = useState(false);
  const [shown, setShown] = useState(false);
  useEffect(() => {
    if (!hovered) return;
    const timer = setTimeout(() => setShown(true), 600);
    return () => { clearTimeout(timer); setShown(false); };
  }, [hovered]);
  return (
    <span className="relative" data-testid="large-view-mask" onMouseEnter={() => setHovered(true)} onMouseLeave={() => setHovered(false)}>
      <VenetianMask size={12} />
      {shown && <span role="tooltip" className="absolute bottom-full left-0 mb-1 rounded bg-slate-700 px-1 whitespace-nowrap text-white"><Text ns="history" k="Found Masked Words" /></span>}
    </span>
  );
}

function LargeFooter({ entry, wrapped, onWrap, onMenu }: { entry: HistoryEntry; wrapped: boolean; onWrap: () => void; onMenu: OnMenu }) {
  const { t } = useTranslation("history");
  const marks = useActionMarks(entry.historyId);
  const isAltHeld = usePage((state) => state.isAltHeld);
  const id = entry.historyId;
  const copyTitle = isAltHeld ? t("Copy and Paste", { defaultValue: "Copy and Paste" }) : t("Copy to Clipboard", { defaultValue: "Copy to Clipboard" });
  const menuTitle = t("Action Menu", { defaultValue: "Action Menu" });
  // "Secret" or, for words masked in a text, the mask icon.
  const labels = rowLabels(entry).filter((label) => !(label === "mask" && entry.isMasked));
  return (
    <div className="relative flex flex-wrap items-center gap-1 border-t border-slate-100 pt-1 text-[11px] text-slate-500 dark:border-slate-700" data-testid="large-view-footer">
      {!isPlainImage(entry) && (
        <button type="button" className="rounded px-1 hover:bg-slate-100 dark:hover:bg-slate-700" onClick={onWrap}>
          <Text ns="history" k={wrapped ? "No Wrap" : "Lines Wrap"} />
        </button>
      )}
      {isPlainImage(entry) && <span title={t("Image size in pixels", { defaultValue: "Image size in pixels" })}><Text ns="history" k="Image" /> {entry.imageWidth}x{entry.imageHeight}</span>}
      {labels.map((label) => (label === "mask" ? <MaskMark key={label} />
        : <EntryLabel key={label} label={label} />))}
      <span className="ml-auto flex items-center gap-1">
        <StatusBadge {...marks} className="" />
        <button type="button" title={copyTitle} aria-label={copyTitle} data-testid="large-view-copy"
          onClick={() => void (isAltHeld ? pasteEntry(id) : copyEntry(id))}><Copy size={14} /></button>
        <button type="button" title={menuTitle} aria-label={menuTitle} data-testid="large-view-menu"
          onClick={(event) => { const rect = event.currentTarget.getBoundingClientRect(); onMenu(entry, rect.left, rect.bottom); }}><Ellipsis size={14} /></button>
      </span>
    </div>
  );
}
