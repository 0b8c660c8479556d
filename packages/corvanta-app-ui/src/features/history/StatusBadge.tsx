// The badge over an entry while something happens to it: the paste countdown,
// "Saved", "Copied", "Pasted", or "In View" with a close mark.
import { X } from "lucide-react";
import { useShallow } from "zustand/react/shallow";
import { Text } from "../../i18n/Text";
import { setSignal } from "../../state/signal_store";
import { useHistory } from "../../entities/history/store";

export interface ActionMarks {
  copied: boolean;
  pasted: boolean;
  saved: boolean;
  countDown: number;
}

// Special copy and paste keep their own marks; either counts.
export function useActionMarks(id: string): ActionMarks {
  return useHistory(useShallow((state) => ({
    copied: state.copiedItem === id || state.specialCopiedItem === id,
    pasted: state.pastedItem === id || state.specialPastedItem === id,
    countDown: state.pastedItem === id ? state.pastingCountDown : state.specialPastedItem === id ? state.specialPastingCountDown : 0,
    saved: state.savedItem === id,
  })));
}

interface BadgeProps extends ActionMarks {
  inView?: boolean;
  // On the first pinned row it sits lower, to stay in sight.
  lower?: boolean;
  className?: string;
}

export function StatusBadge({ copied, pasted, saved, countDown, inView = false, lower, className }: BadgeProps) {
  let content: React.ReactNode = null;
  if (countDown > 0) content = <Text k="Paste in {{pastingCountDown}}..." values={{ pastingCountDown: countDown }} />;
  else if (saved) content = <Text ns="history" k="Saved" />;
  else if (copied) content = <Text k="Copied" />;
  else if (pasted) content = <Text k="Pasted" />;
  else if (inView) content = <button type="button" onClick={(event) => { event.stopPropagation(); setSignal("showLargeViewHistoryId", null); }}><Text ns="history" k="In View" /> <X size={10} className="inline" /></button>;
  if (!content) return null;
  const place = className ?? `absolute left-1/2 -translate-x-1/2 ${lower ? "top-3" : "top-0"}`;
  return <span data-testid="row-status" className={`rounded-full bg-green-600 px-2 text-xs text-white ${place}`}>{content}</span>;
}
