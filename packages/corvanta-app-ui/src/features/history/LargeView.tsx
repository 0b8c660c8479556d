// The entry in full over the right pane.
import { X } from "lucide-react";
import { useState } from "react";
import { Text } from "../../i18n/Text";
import { setSignal, useSignal } from "../../state/signal_store";
import { CodeBody, EntryBody } from "./EntryBody";
import type { HistoryEntry } from "./entries";

export function LargeView({ entries, onMenu }: { entries: HistoryEntry[]; onMenu: (entry: HistoryEntry, x: number, y: number) => void }) {
  const id = useSignal("showLargeViewHistoryId");
  const entry = id ? entries.find((candidate) => candidate.historyId === id) : undefined;
  if (!entry) return null;
  return (
    <section data-testid="large-view" className="absolute inset-0 z-20 flex flex-col overflow-auto rounded-lg bg-white p-3 dark:bg-slate-800"
      onContextMenu={(event) => { event.preventDefault(); onMenu(entry, event.clientX, event.clientY); }}>
      <div className="flex justify-between text-xs text-slate-400">
        <span>{entry.timeAgo}</span>
        <button type="button" aria-label="Close" onClick={() => setSignal("showLargeViewHistoryId", null)}><X size={14} /></button>
      </div>
      <div className="flex-1 overflow-auto py-2">
        <LargeBody entry={entry} />
      </div>
      <button type="button" className="self-center rounded bg-slate-100 px-3 text-sm dark:bg-slate-700" onClick={() => setSignal("showLargeViewHistoryId", null)}>
        <Text k="Close" />
      </button>
    </section>
  );
}

// A file of the data folder as the page may load it (the local-file scheme).
export function localFileAddress(path: string): string {
  return `asset://localhost/${encodeURIComponent(path)}`;
}

// Images at full resolution, drawn at half their size for sharpness; code over
// the whole value, scrolling both ways; the rest as the row shows it expanded.
function LargeBody({ entry }: { entry: HistoryEntry }) {
  const [wrapped, setWrapped] = useState(false);
  const [fullFailed, setFullFailed] = useState(false);
  const value = entry.value ?? "";
  if (entry.isImage && !entry.isLink && !entry.isImageData) {
    const full = entry.imagePathFullRes && !fullFailed ? localFileAddress(entry.imagePathFullRes) : null;
    const width = entry.imageWidth ? entry.imageWidth / 2 : undefined;
    return (
      <>
        <img src={full ?? entry.imageDataUrl ?? ""} alt="" draggable={false} decoding="async" data-testid="large-image"
          style={{ width }} className="max-w-none" onError={() => full && setFullFailed(true)} />
        <div className="text-xs text-slate-500"><Text ns="history" k="Image" /> {entry.imageWidth}x{entry.imageHeight}</div>
      </>
    );
  }
  if (entry.detectedLanguage && value) {
    return (
      <>
        <div className="overflow-auto"><CodeBody code={value.replace(/\n+$/, "")} language={entry.detectedLanguage} term="" wrapped={wrapped} /></div>
        <button type="button" className="text-xs text-slate-500" onClick={() => setWrapped(!wrapped)}><Text ns="history" k={wrapped ? "No Wrap" : "Lines Wrap"} /></button>
      </>
    );
  }
  return <EntryBody entry={entry} previewText={value} term="" expanded wrapped />;
}
