// One entry of the list panel: its label and marks, the hover buttons, and
// under it, when open, its details or its editors.
import { Ban, ChevronDown, ChevronRight, Copy, Ellipsis, Link2, LocateFixed, Sparkles } from "lucide-react";
import { memo, useState } from "react";
import { useShallow } from "zustand/react/shallow";
import { usePage } from "../../state/page_state";
import { copyClip, pasteClip } from "../../entities/clips/actions";
import { actionTitle, ClipDetails, StatusLine } from "../clips";
import { useDashboard } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";
import { EntryPanel, LabelEditor } from "./EntryPanel";
import { useMenuText, type MenuTextKey } from "./menu_texts";
import { selectEntry, toggleOpenEntry, useMenuEditor } from "./menu_store";
import { isNewEntry } from "./tree";
import type { MenuItemRecord } from "./use_menu";

export interface EntryRowProps {
  entry: MenuItemRecord;
  depth: number;
  // The clip a linked entry shows and runs.
  clip: ClipItem | undefined;
  isSearching: boolean;
  collectionId: string;
  onMenu: (entry: MenuItemRecord, x: number, y: number) => void;
  onLocate: (itemId: string) => void;
}

// Copying needs an active, enabled entry that holds a value.
export const canCopyEntry = (entry: MenuItemRecord) => entry.isActive && !entry.isDisabled && !entry.isFolder && !entry.isSeparator;

function EntryRowView({ entry, depth, clip, isSearching, collectionId, onMenu, onLocate }: EntryRowProps) {
  const text = useMenuText();
  const id = entry.itemId;
  const marks = useDashboard(useShallow((state) => ({
    copied: state.copiedItem === id, pasted: state.pastedItem === id, running: state.runningItem === id,
    countDown: state.pastedItem === id ? state.pastingCountDown : 0,
  })));
  const state = useMenuEditor(useShallow((editor) => ({
    selected: editor.selectedIds.includes(id), open: editor.openIds.includes(id), multi: editor.isMultiSelect,
    editing: editor.editId === id, labelEditing: editor.labelEditId === id, located: editor.locatedId === id,
  })));
  const isAltHeld = usePage((page) => page.isAltHeld);
  const [hovered, setHovered] = useState(false);
  // A linked entry runs as its clip: forms fill, commands and requests run.
  const kinds = clip ?? (entry as unknown as ClipItem);
  const copyable = canCopyEntry(entry);
  const act = (paste: boolean) => void (paste ? pasteClip(id) : copyClip(id));
  const onClick = (event: React.MouseEvent) => {
    if (event.shiftKey) return toggleOpenEntry(id);
    selectEntry(id, state.multi || event.ctrlKey || event.metaKey);
  };
  const onDoubleClick = (event: React.MouseEvent) => {
    if (copyable && !state.editing) act(event.altKey || event.metaKey);
  };
  const button = (title: MenuTextKey | string, onPress: () => void, icon: React.ReactNode, testId: string) => (
    <button type="button" title={text(title as MenuTextKey)} aria-label={text(title as MenuTextKey)} data-testid={testId}
      onClick={(event) => { event.stopPropagation(); onPress(); }} onDoubleClick={(event) => event.stopPropagation()}>{hovered && icon}</button>
  );
  const isNew = isNewEntry(entry);
  const opened = state.open && !entry.isFolder && !entry.isSeparator;
  return (
    <div data-menu-id={id} data-testid="menu-entry" className="menu-item_tour relative" style={{ paddingLeft: depth * 16 }}
      onMouseEnter={() => setHovered(true)} onMouseLeave={() => setHovered(false)}>
      <StatusLine countDown={marks.countDown} copied={marks.copied} pasted={marks.pasted} running={marks.running} selectedAt={-1} form={Boolean(kinds.isForm)} />
      <div role="button" tabIndex={0} aria-pressed={state.selected} data-testid="menu-entry-row" onClick={onClick} onDoubleClick={onDoubleClick}
        onContextMenu={(event) => { event.preventDefault(); onMenu(entry, event.clientX, event.clientY); }}
        className={`group flex min-h-8 items-center gap-1 rounded px-1 text-sm ${state.selected ? "bg-sky-100 dark:bg-sky-900" : "hover:bg-slate-100 dark:hover:bg-slate-700"} ${state.located ? "ring-2 ring-sky-400" : ""}`}>
        {state.multi && <input type="checkbox" checked={state.selected} aria-label={entry.name || text("Separator")} data-testid="menu-entry-check"
          onClick={(event) => event.stopPropagation()} onChange={() => selectEntry(id, true)} />}
        {entry.isSeparator ? <span className="w-4" /> : (
          <button type="button" className="w-4 text-slate-400" title={text(state.open ? "Close" : "Open")}
            data-testid="menu-entry-open" aria-expanded={state.open} onClick={(event) => { event.stopPropagation(); toggleOpenEntry(id); }}>
            {state.open ? <ChevronDown size={14} /> : <ChevronRight size={14} />}
          </button>
        )}
        {entry.isSeparator ? <span className="h-px flex-1 bg-slate-300 dark:bg-slate-600" aria-label={text("Separator")} /> : (
          <span data-testid="menu-entry-name"
            className={`flex-1 truncate ${isNew ? "font-bold" : ""} ${entry.isActive ? "" : "line-through opacity-60"} ${entry.isDisabled ? "text-slate-400" : ""}`}>{entry.name}</span>
        )}
        {isNew && <Sparkles size={12} className="text-teal-500" aria-label={text("New")} />}
        {entry.isClip && <Link2 size={12} className="text-slate-400" aria-label={text("Menu is a link to a clip")} />}
        <span className="hidden items-center gap-1 group-hover:flex">
          {isSearching && button("Locate Menu", () => onLocate(id), <LocateFixed size={12} />, "menu-entry-locate")}
          {entry.isDisabled && !entry.isFolder && !entry.isSeparator
            ? <span title={text("Disabled Menu")} aria-label={text("Disabled Menu")} className="text-slate-400">{hovered && <Ban size={12} />}</span>
            : copyable && button(actionTitle(kinds, isAltHeld), () => act(isAltHeld), <Copy size={12} />, "menu-entry-copy")}
          <button type="button" title={text("Options")} aria-label={text("Options")} data-testid="menu-entry-options"
            onClick={(event) => { event.stopPropagation(); const rect = event.currentTarget.getBoundingClientRect(); onMenu(entry, rect.left, rect.bottom); }}>
            {hovered && <Ellipsis size={12} />}
          </button>
        </span>
      </div>
      {state.labelEditing && !state.editing && <LabelEditor entry={entry} />}
      {opened && <EntryBody entry={entry} clip={clip} editing={state.editing} collectionId={collectionId} />}
    </div>
  );
}

// An open entry: the linked clip's details, the editors while edited, else
// the value preview with its badges.
function EntryBody({ entry, clip, editing, collectionId }: { entry: MenuItemRecord; clip: ClipItem | undefined; editing: boolean; collectionId: string }) {
  if (entry.isClip) return clip ? <div className="px-2 pb-1"><ClipDetails clip={clip} term="" /></div> : null;
  if (editing) return <EntryPanel entry={entry} collectionId={collectionId} />;
  return <div className="px-2 pb-1"><ClipDetails clip={entry as unknown as ClipItem} term="" /></div>;
}

export const EntryRow = memo(EntryRowView);
