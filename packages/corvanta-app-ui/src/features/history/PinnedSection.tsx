// The pinned entries above the list, with sequence copy and paste.
import { ListOrdered } from "lucide-react";
import { useState } from "react";
import { askQuestion } from "../../bridge/dialogs";
import { Text } from "../../i18n/Text";
import { usePage } from "../../state/page_state";
import { plainSetters, useSettings } from "../../state/settings";
import { uiStore, useUi } from "../../state/ui_store";
import { copySequence, pasteSequence } from "./actions";
import { unpinAll } from "./commands";
import { PIN_TARGET } from "./drag";
import type { HistoryEntry } from "../../entities/history/entries";
import { HistoryEntryRow } from "./HistoryEntryRow";
import { Menu, MenuCaption, MenuItem, SubMenu } from "../../components/Menu";
import { historyState, setHistoryState, useHistory } from "../../entities/history/store";
import { plainText } from "../../i18n/plain_text";
import { useTranslation } from "react-i18next";

export const sortPinned = (list: HistoryEntry[]) => list.toSorted((a, b) => (a.pinnedOrderNumber ?? 0) - (b.pinnedOrderNumber ?? 0));

function SequenceDelayMenu({ x, y, onClose }: { x: number; y: number; onClose: () => void }) {
  const delay = useSettings((state) => state.copyPasteSequencePinnedDelay);
  const reverse = useSettings((state) => state.copyPasteSequenceIsReversOrder);
  return (
    <Menu x={x} y={y} onClose={onClose}>
      <MenuCaption label="Sequence Copy Paste" />
      <SubMenu label="Delay Next..." badge={delay}>
        {[1, 2, 3, 4, 5, 10].map((seconds) => (
          <MenuItem key={seconds} label="{{count}} seconds" values={{ count: seconds }}
            checked={delay === seconds} onSelect={() => void plainSetters.setCopyPasteSequencePinnedDelay(seconds)} />
        ))}
      </SubMenu>
      <SubMenu label="Reverse Order..." badge={reverse ? "Yes" : "No"}>
        <MenuItem label="No" checked={!reverse} onSelect={() => void plainSetters.setCopyPasteSequenceIsReversOrder(false)} />
        <MenuItem label="Yes" checked={reverse} onSelect={() => void plainSetters.setCopyPasteSequenceIsReversOrder(true)} />
      </SubMenu>
    </Menu>
  );
}

export function PinnedSection({ pinned, onMenu }: { pinned: HistoryEntry[]; onMenu: (entry: HistoryEntry, x: number, y: number) => void }) {
  const { t } = useTranslation("history");
  const open = useUi((state) => state.isShowHistoryPinned);
  const delay = useSettings((state) => state.copyPasteSequencePinnedDelay);
  const isAltHeld = usePage((state) => state.isAltHeld);
  const selected = useHistory((state) => state.selectedIds);
  const dragging = useHistory((state) => state.draggingId);
  const overPin = useHistory((state) => state.dropTarget === PIN_TARGET);
  const pinZone = dragging !== null && !dragging.endsWith("::pinned");
  const [hover, setHover] = useState(false);
  const [delayMenu, setDelayMenu] = useState<{ x: number; y: number } | null>(null);
  if (pinned.length === 0) return null;
  const sorted = sortPinned(pinned);
  const ids = sorted.map((entry) => entry.historyId);
  const anySelected = ids.some((id) => selected.includes(id));
  return (
    <div data-testid="pinned-section" data-drop-target={pinZone ? PIN_TARGET : undefined}
      className={`relative mx-1 mb-1 rounded-md ${pinZone && overPin ? "bg-orange-100 dark:bg-orange-900/50" : "bg-slate-50 dark:bg-slate-900"}`}
      onMouseEnter={() => setHover(true)} onMouseLeave={() => setHover(false)}>
      {pinZone && overPin && (
        <div className="pointer-events-none absolute inset-0 z-10 flex items-center justify-center text-sm font-semibold text-orange-600" data-testid="drop-to-pin">
          <Text ns="pinned" k="Drop to Pin" />
        </div>
      )}
      <div className="flex items-center gap-1 px-1 text-xs">
        <div className="flex w-20 gap-1">
          {open && (hover || delayMenu) && (
            <>
              <button type="button" title={plainText("contextMenus", isAltHeld ? "Sequence Paste" : "Sequence Copy")} onClick={() => void (isAltHeld ? pasteSequence(ids) : copySequence(ids))}><ListOrdered size={14} /></button>
              <button type="button" title={plainText("dashboard", "Sequence Delay Next")} className="rounded bg-slate-200 px-1 dark:bg-slate-700"
                onClick={(event) => { const rect = event.currentTarget.getBoundingClientRect(); setDelayMenu({ x: rect.left, y: rect.bottom }); }}>{delay}s</button>
            </>
          )}
        </div>
        {!dragging && (
          <button type="button" className="flex-1 text-center" title={t(open ? "Hide pinned history" : "View pinned history")}
            onClick={() => uiStore.getState().set({ isShowHistoryPinned: !open })}>
            <Text ns="pinned" k="{{count}} Pinned" values={{ count: pinned.length }} />
          </button>
        )}
        {open && (
          <div className="flex w-28 justify-end gap-1">
            <button type="button" onClick={() => setHistoryState({ selectedIds: anySelected ? historyState().selectedIds.filter((id) => !ids.includes(id)) : [...new Set([...historyState().selectedIds, ...ids])] })}>
              <Text ns="pinned" k={anySelected ? "Deselect pinned" : "Select pinned"} />
            </button>
            <button type="button" onClick={() => void askQuestion(plainText("dashboard", "Are you sure?"), plainText("dashboard", "UnPin All"), plainText("dashboard", "UnPin All"), plainText("dashboard", "Cancel")).then((yes) => yes && unpinAll())}>
              <Text ns="pinned" k="UnPin All" />
            </button>
          </div>
        )}
      </div>
      {open && (
        <div className="max-h-[200px] overflow-auto">
          {sorted.map((entry, index) => (
            <HistoryEntryRow key={entry.historyId} entry={entry} pinnedIndex={index} term="" isPinnedRow isFirstPinned={index === 0}
              isLastPinned={index === sorted.length - 1} onMenu={onMenu} />
          ))}
        </div>
      )}
      {delayMenu && <SequenceDelayMenu x={delayMenu.x} y={delayMenu.y} onClose={() => setDelayMenu(null)} />}
    </div>
  );
}
