// The body of one entry by its kind: images, video, code, link card, text.
// Values are only ever text nodes, never markup.
import { AudioLines, ExternalLink, Music, Play } from "lucide-react";
import { lazy, Suspense, useEffect, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { pageStore } from "../../state/page_state";
import { loadAudioButtons, usePlayer } from "../player";
import { openUrl, type LinkMetadata } from "../../bridge";
import { absoluteLink, bodyKind, hasLinkCard, searchSnippet, splitAtHits, videoId } from "../../entities/history/display";
import type { HistoryEntry } from "../../entities/history/entries";
import { useDisplayExtras, type CodeHighlightProps } from "./display_extras";
import { historyState, setHistoryState, useHistory } from "../../entities/history/store";

// The player's buttons load with the first ".mp3" link shown.
const HistoryAudioButtons = lazy(() => loadAudioButtons().then((module) => ({ default: module.HistoryAudioButtons })));

// Highlighted once the page loaded the highlighter, plain until then.
export function CodeBody(props: CodeHighlightProps) {
  const { CodeHighlight, need } = useDisplayExtras();
  useEffect(() => { if (!CodeHighlight) need?.(); }, [CodeHighlight, need]);
  return CodeHighlight ? <CodeHighlight {...props} />
    : <pre className={`font-mono text-xs ${props.wrapped ? "whitespace-pre-wrap" : "overflow-x-auto"}`} data-language={props.language}><Marked text={props.code} term={props.term} /></pre>;
}

function open(link: string) {
  openUrl(absoluteLink(link)).catch((error: unknown) => console.error("Failed to open the link:", error));
}

export function Marked({ text, term }: { text: string; term: string }) {
  const pieces = splitAtHits(text, term);
  return <>{pieces.map((piece, index) => (index % 2 === 1 ? <mark key={index} className="rounded bg-yellow-200 dark:bg-yellow-700">{piece}</mark> : piece))}</>;
}

// The text with the entry's links cut out and underlined. With `preview` (an
// entry without a link card), resting on a link opens its preview card.
export function LinkedText({ text, links, term, preview }: { text: string; links: string[]; term: string; preview?: string }) {
  const { LinkPreview, need } = useDisplayExtras();
  const previews = Boolean(preview) && links.length > 0;
  useEffect(() => { if (previews && !LinkPreview) need?.(); }, [previews, LinkPreview, need]);
  if (links.length === 0) return <Marked text={text} term={term} />;
  const pattern = new RegExp(`(${links.map((link) => link.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")).join("|")})`);
  const pieces = text.split(pattern);
  const anchor = (piece: string, key: number) => (
    <a key={key} href="#" className="underline" onClick={(event) => { event.preventDefault(); event.stopPropagation(); open(piece); }}><Marked text={piece} term={term} /></a>
  );
  return (
    <>
      {pieces.map((piece, index) => (index % 2 === 0 ? <Marked key={index} text={piece} term={term} />
        : preview && LinkPreview ? <LinkPreview key={index} historyId={preview} url={absoluteLink(piece)}>{anchor(piece, index)}</LinkPreview>
          : anchor(piece, index)))}
    </>
  );
}

function EntryImage({ id, src, height }: { id: string; src: string; height?: number | null }) {
  const { t } = useTranslation("history");
  const broken = useHistory((state) => state.brokenImageIds.includes(id));
  if (broken) return <span title={t("404 / broken image link")} className="text-xs text-red-500">⚠ 404</span>;
  return (
    <img src={src} alt="" draggable={false} decoding="async" style={height ? { maxHeight: height } : undefined}
      className="max-h-40 max-w-full rounded"
      onError={() => setHistoryState({ brokenImageIds: [...historyState().brokenImageIds, id] })} />
  );
}

export const privateEmbedAddress = (id: string) => `https://www.youtube-nocookie.com/embed/${id}`;

// The corner button over the player: the link in the browser, or with the
// paste modifier held the privacy-enhanced embed address.
function OpenVideoButton({ id, link }: { id: string; link: string }) {
  const { t } = useTranslation("history");
  const title = t("Open in Browser", { defaultValue: "Open in Browser" });
  return (
    <button type="button" title={title} aria-label={title} data-testid="video-open"
      className="absolute top-1 right-1 rounded bg-black/60 p-1 text-white hover:bg-black/80"
      onClick={(event) => { event.stopPropagation(); open(pageStore.getState().isAltHeld ? privateEmbedAddress(id) : link); }}>
      <ExternalLink size={12} />
    </button>
  );
}

// Thumbnail first; the player (a sandboxed frame) only after a click.
// `large`: in the large view, at least 530 px wide.
export function VideoEmbed({ id, link, large = false }: { id: string; link: string; large?: boolean }) {
  const { t } = useTranslation("history");
  const [playing, setPlaying] = useState(false);
  const wide = large ? { minWidth: 530 } : undefined;
  if (playing) {
    return (
      <div className="relative inline-block max-w-full" style={wide}>
        <iframe title={t("Video")} width={560} height={315} className="max-w-full" style={wide}
          src={`${privateEmbedAddress(id)}?autoplay=1&fs=0`}
          sandbox="allow-scripts allow-presentation"
          allow="autoplay; encrypted-media; picture-in-picture" />
        <OpenVideoButton id={id} link={link} />
      </div>
    );
  }
  return (
    <button type="button" className="relative" onClick={(event) => { event.stopPropagation(); setPlaying(true); }}>
      <img src={`https://i.ytimg.com/vi/${id}/hqdefault.jpg`} alt="" draggable={false} className={large ? "rounded" : "max-h-40 rounded"} style={wide} />
      <span className="absolute inset-0 flex items-center justify-center text-white"><Play size={32} fill="currentColor" /></span>
    </button>
  );
}

// `withYear`: the large view adds a track's year.
export function LinkCard({ entry, withYear = false }: { entry: HistoryEntry; withYear?: boolean }) {
  const meta = entry.linkMetadata;
  return meta ? <MetadataCard meta={meta} link={entry.value ?? meta.linkUrl ?? ""} historyId={entry.historyId} withYear={withYear} /> : null;
}

// Moving bars while the entry's track plays in the player, a note otherwise.
function TrackMark({ historyId }: { historyId: string }) {
  const playing = usePlayer((state) => {
    const song = state.playerSongs[state.currentSongIndex];
    return state.isPlaying && song?.id === historyId && song.sourceType === "history";
  });
  return playing
    ? <AudioLines size={14} className="shrink-0 animate-pulse text-sky-600" data-testid="track-playing" />
    : <Music size={14} className="shrink-0 text-slate-400" data-testid="track-note" />;
}

interface CardProps {
  meta: LinkMetadata;
  link: string;
  // The history entry the card belongs to (its track's mark), and the year shown.
  historyId?: string;
  withYear?: boolean;
}

// A link card drawn from stored link metadata; `link` opens on a click.
export function MetadataCard({ meta, link, historyId, withYear = false }: CardProps) {
  const { t } = useTranslation("history");
  return (
    <div className="my-1 flex gap-2 rounded border border-slate-200 p-1 dark:border-slate-700" data-testid="link-card">
      {meta.linkImage && <div className="w-24 shrink-0 rounded bg-cover bg-center" style={{ backgroundImage: `url("${encodeURI(meta.linkImage)}")` }} />}
      <div className="min-w-0 flex-1">
        {meta.linkIsTrack ? (
          <div className="flex items-start gap-1 text-xs" data-testid="track-card">
            {historyId && <TrackMark historyId={historyId} />}
            <span><b>{meta.linkTrackTitle} - {meta.linkTrackArtist}</b> {meta.linkTrackAlbum}{withYear && meta.linkTrackYear ? ` (${meta.linkTrackYear})` : ""}</span>
          </div>
        ) : (
          <>
            <button type="button" className="line-clamp-2 text-left text-xs font-bold" onClick={() => open(link)}>{meta.linkTitle}</button>
            <div className="line-clamp-2 text-xs text-slate-500">{meta.linkDescription}</div>
          </>
        )}
        <button type="button" title={t("Open {{domain}}", { domain: meta.linkDomain ?? "" })} className="flex items-center gap-1 text-xs text-slate-500" onClick={() => open(link)}>
          {meta.linkFavicon && <img src={meta.linkFavicon} alt="" width={16} height={16} />}{meta.linkDomain}
        </button>
      </div>
    </div>
  );
}

interface BodyProps {
  entry: HistoryEntry;
  previewText: string;
  term: string;
  expanded: boolean;
  wrapped: boolean;
}

export function EntryBody({ entry, previewText, term, expanded, wrapped }: BodyProps) {
  const value = entry.value ?? "";
  const under = (fallback: string): ReactNode => (term ? <Marked text={searchSnippet(value, term)} term={term} /> : fallback);
  const textClass = `text-sm ${wrapped || !expanded ? "whitespace-pre-wrap break-words" : "whitespace-pre overflow-x-auto"}`;
  switch (bodyKind(entry, previewText)) {
    case "imageData":
      return <><EntryImage id={entry.historyId} src={value} /><div className="text-xs break-all">{under(previewText)}</div></>;
    case "imageLink":
      return <><EntryImage id={entry.historyId} src={absoluteLink(value)} height={entry.imageHeight} /><div className="text-xs break-all">{under(value)}</div></>;
    case "video": {
      const id = videoId(value);
      return <>{id && <VideoEmbed id={id} link={value} />}<div className="text-xs break-all">{under(value)}</div></>;
    }
    case "image":
      return <EntryImage id={entry.historyId} src={entry.imageDataUrl ?? ""} height={entry.imageHeight} />;
    case "code":
      return <CodeBody code={expanded ? value : previewText} language={entry.detectedLanguage ?? ""} term={term} wrapped={wrapped} />;
    default:
      return (
        <>
          {hasLinkCard(entry) && <LinkCard entry={entry} />}
          <div className={textClass} data-testid="entry-text">
            {term && !expanded ? <Marked text={searchSnippet(value, term)} term={term} />
              : <LinkedText text={expanded ? value : previewText} links={entry.arrLinks} term={term} preview={hasLinkCard(entry) ? undefined : entry.historyId} />}
          </div>
          {entry.isLink && value.endsWith(".mp3") && <Suspense fallback={null}><HistoryAudioButtons historyId={entry.historyId} url={value.trim()} /></Suspense>}
        </>
      );
  }
}
