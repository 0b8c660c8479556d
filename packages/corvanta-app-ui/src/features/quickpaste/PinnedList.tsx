// The pinned entries above the quick-paste list, at most 200 px high, with
// move-up and move-down arrows. Loaded when the list is first opened; the
// rows come from the screen.
import { ArrowDown, ArrowUp } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { movePinned } from "../history";
import type { HistoryEntry } from "../../entities/history/entries";

interface PinnedProps {
  pinned: HistoryEntry[];
  // One rendered row per entry, in the same order.
  rows: ReactNode[];
}

export function PinnedList({ pinned, rows }: PinnedProps) {
  const { t } = useTranslation("history");
  return (
    <div className="mx-1 mb-1 max-h-[200px] shrink-0 overflow-auto rounded-md bg-slate-50 dark:bg-slate-900" data-testid="quickpaste-pinned">
      {pinned.map((entry, index) => (
        <div key={entry.historyId} className="relative">
          {rows[index]}
          <div className="absolute right-2 bottom-2 flex gap-1 text-slate-500">
            <button type="button" title={t("Move Up")} disabled={index === 0} onClick={() => void movePinned(entry.historyId, true)}><ArrowUp size={12} /></button>
            <button type="button" title={t("Move Down")} disabled={index === pinned.length - 1} onClick={() => void movePinned(entry.historyId, false)}><ArrowDown size={12} /></button>
          </div>
        </div>
      ))}
    </div>
  );
}

export default PinnedList;
