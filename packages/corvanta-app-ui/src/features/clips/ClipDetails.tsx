// The details under an open card's name: the value by its kind, the kind's
// own view (template, form, link card), the last run's output and badges.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { call } from "../../bridge/commands";
import { DataText, Text } from "../../i18n/Text";
import { CardKindView } from "../editors";
import { closeOpenTags } from "../../entities/history/display";
import { CodeBody } from "../history";
import { timeLabels } from "../../entities/history/time_labels";
import { clipBadges, isErrorOutput } from "./clip_badges";
import { MarkedText } from "./clip_find";
import { toggleOpen, useDashboard } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";
import { plainText, useTextLanguage } from "../../i18n/plain_text";

export const PREVIEW_LINES = 5;
// A value within the line limit is still cut at this many characters.
export const PREVIEW_CHARS = 400;

export interface ClipPreview {
  text: string;
  moreLines: number;
  moreChars: number;
}

const opens = (line: string) => (line.match(/\[copy\]/gi) ?? []).length - (line.match(/\[\/copy\]/gi) ?? []).length;

// The first 5 lines (one more while a "[copy]" opened in them is still open),
// else the first 400 characters; formatting tags left open are closed.
export function previewLines(value: string, lines = PREVIEW_LINES, chars = PREVIEW_CHARS): ClipPreview {
  const all = value.replace(/\r\n/g, "\n").split("\n");
  if (all.length > lines) {
    let open = 0;
    for (const line of all.slice(0, lines)) open = Math.max(0, open + opens(line));
    const kept = all.slice(0, lines + (open > 0 ? 1 : 0));
    return { text: closeOpenTags(kept.join("\n")), moreLines: all.length - kept.length, moreChars: 0 };
  }
  const points = [...value];
  if (points.length <= chars) return { text: closeOpenTags(value), moreLines: 0, moreChars: 0 };
  return { text: closeOpenTags(points.slice(0, chars).join("")), moreLines: 0, moreChars: points.length - chars };
}

// A path that no longer exists is struck through and marked "Error".
function PathValue({ path }: { path: string }) {
  const { t } = useTranslation("dashboard");
  const [exists, setExists] = useState<boolean | null>(null);
  useEffect(() => {
    let live = true;
    call("check_path", { path }).then(() => live && setExists(true), () => live && setExists(false));
    return () => { live = false; };
  }, [path]);
  return (
    <div className="flex items-center gap-1 break-all">
      <span className={exists === false ? "line-through" : ""}>{path}</span>
      {exists === false && <span className="rounded bg-red-600 px-1 text-white" title={t("File, folder or app path does not exist")}><Text ns="dashboard" k="Error" /></span>}
    </div>
  );
}

function ImageValue({ clip }: { clip: ClipItem }) {
  useTextLanguage();
  if (!clip.imageDataUrl) return null;
  const scale = clip.imageScale === 2 ? 2 : 1;
  return (
    <div>
      <img src={clip.imageDataUrl} alt="" draggable={false} className={`rounded ${scale === 2 ? "max-h-96" : "max-h-48"} max-w-full`} />
      {clip.imageWidth && clip.imageHeight && <span className="text-slate-500" title={plainText("history", "Image size in pixels")}>{clip.imageWidth}x{clip.imageHeight} {clip.imageType ?? ""}</span>}
    </div>
  );
}

function LastRun({ clip }: { clip: ClipItem }) {
  const { i18n } = useTranslation("dashboard");
  const [now] = useState(Date.now);
  const output = clip.commandRequestOutput ?? "";
  const at = clip.commandRequestLastRunAt;
  return (
    <div className="mt-1" data-testid="clip-last-run">
      <pre className={`whitespace-pre-wrap ${isErrorOutput(output) ? "text-red-600" : "text-green-600"}`}>{output}</pre>
      {at ? <span className="text-[10px] text-slate-500" title={new Date(at).toLocaleString()}><Text ns="dashboard" k="Last run" /> {timeLabels(at, now, i18n.language ?? "en").long}</span> : null}
    </div>
  );
}

function ValueBody({ clip, text, term, wrapped }: { clip: ClipItem; text: string; term: string; wrapped: boolean }) {
  if (clip.isImage) return <ImageValue clip={clip} />;
  if (clip.isPath) return <PathValue path={(clip.value ?? "").trim()} />;
  if (clip.isCode) return <CodeBody code={text} language={clip.detectedLanguage ?? ""} term={term} wrapped={wrapped} />;
  if (clip.isForm || clip.isTemplate) return null;
  return <pre className={`max-h-60 overflow-auto font-mono ${wrapped ? "whitespace-pre-wrap" : "whitespace-pre"}`}><MarkedText text={text} term={term} /></pre>;
}

export function ClipDetails({ clip, term }: { clip: ClipItem; term: string }) {
  const wrapped = useDashboard((state) => state.openClipIds.includes(`${clip.itemId}::wrap`));
  const all = useDashboard((state) => state.openClipIds.includes(`${clip.itemId}::all`));
  const value = clip.value ?? "";
  // While finding, the whole value shows so that no match stays hidden.
  const preview = all || term ? { text: value, moreLines: 0, moreChars: 0 } : previewLines(value);
  const more = preview.moreLines > 0 ? { count: preview.moreLines, unit: "lines" as const } : preview.moreChars > 0 ? { count: preview.moreChars, unit: "chars" as const } : null;
  const toggle = (key: string) => (event: React.MouseEvent) => {
    event.stopPropagation();
    toggleOpen(`${clip.itemId}::${key}`, true);
  };
  return (
    <div className="mt-1 border-t border-slate-200 pt-1 text-xs dark:border-slate-600" data-testid="clip-details">
      <ValueBody clip={clip} text={preview.text} term={term} wrapped={wrapped} />
      <CardKindView clip={clip} />
      {clip.commandRequestOutput && <LastRun clip={clip} />}
      <div className="mt-1 flex flex-wrap gap-2 text-[10px] text-slate-500" data-testid="clip-badges">
        {(more || all) && !term && (
          <button type="button" data-testid="clip-more" onClick={toggle("all")}>
            {more ? <>+{more.count} <Text ns="dashboard" k={more.unit} /> <Text ns="dashboard" k="Show all" /></> : <Text ns="dashboard" k="show less" />}
          </button>
        )}
        <button type="button" onClick={toggle("wrap")}><Text ns="dashboard" k={wrapped ? "No Wrap" : "Lines Wrap"} /></button>
        {clipBadges(clip).map((badge) => (
          <span key={typeof badge === "string" ? badge : badge.key} className="rounded bg-slate-200 px-1 dark:bg-slate-600">
            {typeof badge === "string" ? <DataText ns="dashboard" value={badge} /> : <Text ns="dashboard" k={badge.key} count={badge.count} />}
          </span>
        ))}
      </div>
    </div>
  );
}
