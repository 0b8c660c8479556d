// The entry in full over the right pane.
import { X } from "lucide-react";
import { Text } from "../../i18n/Text";
import { setSignal, useSignal } from "../../state/signal_store";
import { EntryBody } from "./EntryBody";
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
        <EntryBody entry={entry} previewText={entry.value ?? ""} term="" expanded wrapped />
      </div>
      <button type="button" className="self-center rounded bg-slate-100 px-3 text-sm dark:bg-slate-700" onClick={() => setSignal("showLargeViewHistoryId", null)}>
        <Text k="Close" />
      </button>
    </section>
  );
}
