// One entry of the quick-paste list: no menu, no multi-select; a number
// badge while Ctrl is held; click and double click by the page's rules.
import { memo } from "react";
import { Text } from "../../i18n/Text";
import { usePage } from "../../state/page_state";
import { settings, useSettings } from "../../state/settings";
import { bodyKind, previewOf } from "../../entities/history/display";
import { EntryBody } from "../history";
import type { HistoryEntry } from "../../entities/history/entries";
import { useHistory } from "../../entities/history/store";
import { quickClick } from "./rules";

interface RowProps {
  entry: HistoryEntry;
  index: number;
  term: string;
  isSelected: boolean;
  isHistoryRow: boolean;
  onChoose: (id: string) => void;
  onSelect: (index: number) => void;
}

const hasTextSelection = () => (window.getSelection()?.toString() ?? "") !== "";

function clickResult(event: React.MouseEvent, kind: "single" | "double") {
  const current = settings();
  const onLink = (event.target as HTMLElement).closest("a") !== null;
  return quickClick({
    kind, shift: event.shiftKey, linkWithModifier: onLink && current.isQuickPastePlainLinks && (event.ctrlKey || event.metaKey),
    isSingleClickToCopyPaste: current.isSingleClickToCopyPaste, isSingleClickToCopyPasteQuickWindow: current.isSingleClickToCopyPasteQuickWindow,
    isSingleClickKeyboardFocus: current.isSingleClickKeyboardFocus, hasTextSelection: hasTextSelection(),
  });
}

function QuickPasteRowView({ entry, index, term, isSelected, isHistoryRow, onChoose, onSelect }: RowProps) {
  const id = entry.historyId;
  const copied = useHistory((state) => state.copiedItem === id);
  const pasted = useHistory((state) => state.pastedItem === id);
  const isCtrlHeld = usePage((state) => state.isCtrlHeld);
  const limit = useSettings((state) => state.historyPreviewLineLimit);
  const isTimeHidden = useSettings((state) => state.isHistoryTimeHidden);
  const value = entry.value ?? "";
  const preview = limit && limit > 0 && entry.value !== null
    ? previewOf(value, limit, { isImageData: Boolean(entry.isImageData) })
    : { text: entry.valuePreview ?? value, moreLines: entry.valueMorePreviewLines ?? 0, moreChars: entry.valueMorePreviewChars ?? 0 };
  const more = preview.moreLines > 0 || preview.moreChars > 0;
  // Code shows where it was cut.
  const previewText = more && bodyKind(entry, preview.text) === "code" ? `${preview.text}...` : preview.text;
  const onClick = (event: React.MouseEvent) => {
    const result = clickResult(event, "single");
    if (result === "choose") onChoose(id);
    else if (result === "select") onSelect(index);
  };
  const onDoubleClick = (event: React.MouseEvent) => {
    if (clickResult(event, "double") === "choose") onChoose(id);
  };
  return (
    <div data-history-id={id} className="px-1 pb-1" data-testid="quickpaste-row" aria-selected={isSelected}>
      {isHistoryRow && entry.showTimeAgo && !isTimeHidden && (
        <div className="py-0.5 text-center text-[11px] text-slate-400">{entry.timeAgo}</div>
      )}
      <div role="option" aria-selected={isSelected} tabIndex={-1} onClick={onClick} onDoubleClick={onDoubleClick}
        className={`relative rounded-md border px-2 py-1.5 ${isSelected ? "border-blue-400 bg-blue-50 dark:bg-blue-900/40" : "border-transparent bg-white dark:bg-slate-800"}`}>
        {isCtrlHeld && isHistoryRow && index < 10 && (
          <span className="absolute top-1 right-1 rounded bg-slate-700 px-1 text-[10px] text-white" data-testid="number-badge">{(index + 1) % 10}</span>
        )}
        {(copied || pasted) && (
          <span className="absolute top-0 left-1/2 -translate-x-1/2 rounded-full bg-green-600 px-2 text-xs text-white">
            <Text k={copied ? "Copied" : "Pasted"} />
          </span>
        )}
        <EntryBody entry={entry} previewText={previewText} term={term} expanded={false} wrapped={false} />
      </div>
    </div>
  );
}

export const QuickPasteRow = memo(QuickPasteRowView);
