// The selection button with its count, and the menu over the selected clips.
import { CheckSquare } from "lucide-react";
import { useState } from "react";
import { Menu, MenuCaption, MenuItem, MenuSeparator } from "../../components/Menu";
import { plainSetters, useSettings } from "../../state/settings";
import { copySequence, pasteSequence } from "../../entities/clips/actions";
import { change } from "./commands";
import { TargetsMenu } from "./ClipMenu";
import { requestClipDelete } from "./deleting";
import { SEQUENCE_DELAYS } from "./PinnedStrip";
import { collections, dashboard, setDashboard, useCollections, useDashboard } from "../../entities/clips/store";
import { useTranslation } from "react-i18next";

export const CLEAR_AFTER_DELETE_MS = 400;

// Only selected items that are clips count, in selection order.
export function selectedClips(selected: string[], items: { itemId: string; isClip: boolean }[]): string[] {
  const clips = new Set(items.filter((item) => item.isClip).map((item) => item.itemId));
  return selected.filter((id) => clips.has(id));
}

const clear = () => setDashboard({ selectedIds: [] });

async function updateSelected(updatedData: { isPinned?: boolean; isFavorite?: boolean }) {
  await change("update_items_by_ids", { itemIds: selectedClips(dashboard().selectedIds, collections().clipItems), updatedData });
  clear();
}

export function SelectionMenu() {
  const { t } = useTranslation("dashboard");
  const selected = useDashboard((state) => state.selectedIds);
  const items = useCollections((state) => state.clipItems);
  const armed = useDashboard((state) => state.armedDelete === "multi");
  const delay = useSettings((state) => state.copyPasteSequencePinnedDelay);
  const reversed = useSettings((state) => state.copyPasteSequenceIsReversOrder);
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);
  if (selected.length === 0) return null;
  const ids = selectedClips(selected, items);
  const chosen = items.filter((item) => ids.includes(item.itemId));
  const close = () => setMenu(null);
  const run = (action: () => unknown) => () => { void action(); close(); };
  const remove = () => requestClipDelete("multi", async () => {
    await change("delete_items_by_ids", { itemIds: ids, collectionId: collections().currentCollectionId ?? "" });
    setTimeout(clear, CLEAR_AFTER_DELETE_MS);
  }).then((decision) => decision === "delete" && close());
  return (
    <>
      <button type="button" title={t("Selection")} data-testid="selection-button" className="flex items-center gap-1 rounded bg-amber-100 px-1 text-xs dark:bg-amber-900/40"
        onClick={(event) => { const rect = event.currentTarget.getBoundingClientRect(); setMenu({ x: rect.left, y: rect.bottom }); }}>
        <CheckSquare size={12} /> {selected.length}
      </button>
      {menu && (
        <Menu x={menu.x} y={menu.y} onClose={close} testId="selection-menu">
          <MenuItem label="Deselect All" onSelect={run(clear)} />
          <MenuItem label="Sequence Copy" onSelect={run(() => copySequence(ids).then(clear))} />
          <MenuItem label="Sequence Paste" onSelect={run(() => pasteSequence(ids).then(clear))} />
          <MenuCaption label="Sequence Next Delay" />
          {SEQUENCE_DELAYS.map((seconds) => <MenuItem key={seconds} label={{ plain: `${seconds}s` }} checked={delay === seconds} onSelect={() => void plainSetters.setCopyPasteSequencePinnedDelay(seconds)} />)}
          <MenuCaption label="Sequence Reverse Order" />
          <MenuItem label="No" checked={!reversed} onSelect={() => void plainSetters.setCopyPasteSequenceIsReversOrder(false)} />
          <MenuItem label="Yes" checked={reversed} onSelect={() => void plainSetters.setCopyPasteSequenceIsReversOrder(true)} />
          <MenuSeparator />
          <MenuItem label="Pin Selected" onSelect={run(() => updateSelected({ isPinned: true }))} />
          {chosen.some((item) => item.isPinned) && <MenuItem label="UnPin Selected" onSelect={run(() => updateSelected({ isPinned: false }))} />}
          <MenuItem label="Star Selected" onSelect={run(() => updateSelected({ isFavorite: true }))} />
          {chosen.some((item) => item.isFavorite) && <MenuItem label="Remove Selected Star" onSelect={run(() => updateSelected({ isFavorite: false }))} />}
          <TargetsMenu label="Copy To" ids={ids} copy onDone={close} />
          <TargetsMenu label="Move To" ids={ids} copy={false} onDone={close} />
          <MenuSeparator />
          <MenuItem label={armed ? "Click to Confirm" : "Delete"} badge={ids.length} danger={armed} onSelect={() => void remove()} />
        </Menu>
      )}
    </>
  );
}
