// The pinned strip: pinned clips in order, the drop zone for pinning, and
// its footer with sequences, reordering, selecting and unpinning all.
import { useDroppable } from "@dnd-kit/core";
import { ListOrdered, Play } from "lucide-react";
import { memo, useState } from "react";
import { askQuestion } from "../../bridge/dialogs";
import { Text } from "../../i18n/Text";
import { usePage } from "../../state/page_state";
import { plainSetters, useSettings } from "../../state/settings";
import { uiStore } from "../../state/ui_store";
import { Menu, MenuCaption, MenuItem } from "../../components/Menu";
import { copySequence, pasteSequence } from "../../entities/clips/actions";
import { ClipCard } from "./ClipCard";
import { change } from "./commands";
import { dashboard, setDashboard, useDashboard } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";
import { plainText } from "../../i18n/plain_text";
import { useTranslation } from "react-i18next";

export const SEQUENCE_DELAYS = [1, 2, 3, 4, 5, 10];

export function pinnedHeader(count: number): string {
  return count === 0 ? " No" : String(count);
}

export const PinnedStrip = memo(PinnedStripView);

function PinnedStripView({ pinned, onClipMenu }: { pinned: ClipItem[]; onClipMenu: (clip: ClipItem, x: number, y: number, inPinnedStrip: boolean) => void }) {
  const { t } = useTranslation("dashboard");
  const drop = useDroppable({ id: "pin", data: { type: "pin" } });
  const dragging = useDashboard((state) => state.draggingId !== null);
  const keyboardIndex = useDashboard((state) => (state.keys.focusArea === "pinnedClips" ? state.keys.pinnedIndex : -1));
  const reorder = useDashboard((state) => state.isReorderPinned);
  const selected = useDashboard((state) => state.selectedIds);
  const isAltHeld = usePage((state) => state.isAltHeld);
  const delay = useSettings((state) => state.copyPasteSequencePinnedDelay);
  const reversed = useSettings((state) => state.copyPasteSequenceIsReversOrder);
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);
  const ids = pinned.map((clip) => clip.itemId);
  const allSelected = ids.length > 0 && ids.every((id) => selected.includes(id));
  const unpinAll = async () => {
    if (await askQuestion(t("Are you sure?"), t("UnPin All"), t("UnPin All"), t("Cancel"))) await change("unpin_all_items_clips", {} as never);
  };
  return (
    <div ref={drop.setNodeRef} data-testid="pinned-strip" className={`group relative flex h-full flex-col overflow-hidden rounded-lg bg-orange-50/40 dark:bg-slate-800 ${dragging ? "border-2 border-dashed border-orange-300" : ""}`}>
      <div className="flex items-center gap-1 px-2 text-xs text-slate-500">
        <button type="button" title={t("Hide Pinned Board")} onClick={() => uiStore.getState().set({ isShowPinned: false })}>
          {pinnedHeader(pinned.length)} <Text ns="dashboard" k="Pinned" />
        </button>
      </div>
      {dragging && drop.isOver && <div className="absolute inset-0 z-10 flex items-center justify-center bg-orange-100/70 text-sm"><Text ns="dashboard" k="Drop to Pin" /></div>}
      <div className="flex flex-1 flex-wrap content-start gap-1 overflow-auto px-1">
        {pinned.map((clip, index) => (
          <div key={clip.itemId} className={`max-w-60 ${keyboardIndex === index ? "rounded-md ring-2 ring-blue-400" : ""}`}>
            <ClipCard clip={clip} inPinnedStrip isFirst={index === 0} isLast={index === pinned.length - 1} canDrag={false} onMenu={onClipMenu} />
          </div>
        ))}
      </div>
      {pinned.length > 0 && (
        <div className="hidden items-center gap-2 px-2 pb-1 text-xs group-hover:flex" data-testid="pinned-footer">
          <button type="button" title={plainText("contextMenus", isAltHeld ? "Sequence Paste" : "Sequence Copy")} onClick={() => void (isAltHeld ? pasteSequence(ids) : copySequence(ids))}><Play size={12} /></button>
          <button type="button" title={t("Sequence Delay Next")} className="rounded bg-slate-200 px-1 dark:bg-slate-600"
            onClick={(event) => { const rect = event.currentTarget.getBoundingClientRect(); setMenu({ x: rect.left, y: rect.top }); }}>{delay}s</button>
          <button type="button" onClick={() => setDashboard({ isReorderPinned: !reorder })}><ListOrdered size={12} className="inline" /> <Text ns="dashboard" k={reorder ? "Done Reorder" : "Reorder pinned"} /></button>
          <button type="button" onClick={() => setDashboard({ selectedIds: allSelected ? dashboard().selectedIds.filter((id) => !ids.includes(id)) : [...new Set([...dashboard().selectedIds, ...ids])] })}>
            <Text ns="dashboard" k={allSelected ? "Deselect pinned" : "Select pinned"} />
          </button>
          <button type="button" onClick={() => void unpinAll()}><Text ns="dashboard" k="UnPin All" /></button>
        </div>
      )}
      {menu && (
        <Menu x={menu.x} y={menu.y} upwards onClose={() => setMenu(null)} testId="sequence-menu">
          <MenuCaption label="Delay Next" />
          {SEQUENCE_DELAYS.map((seconds) => <MenuItem key={seconds} label={{ plain: `${seconds}s` }} checked={delay === seconds} onSelect={() => { void plainSetters.setCopyPasteSequencePinnedDelay(seconds); setMenu(null); }} />)}
          <MenuCaption label="Reverse Order" />
          <MenuItem label="No" checked={!reversed} onSelect={() => { void plainSetters.setCopyPasteSequenceIsReversOrder(false); setMenu(null); }} />
          <MenuItem label="Yes" checked={reversed} onSelect={() => { void plainSetters.setCopyPasteSequenceIsReversOrder(true); setMenu(null); }} />
        </Menu>
      )}
    </div>
  );
}
