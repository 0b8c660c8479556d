// The entry menu (right-click or "Options" on an entry), headed by the
// entry's kind.
import { useShallow } from "zustand/react/shallow";
import { navigateTo } from "../../state/navigation";
import { useSignal } from "../../state/signal_store";
import { requestClipDelete, locateClip } from "../clips";
import { openClipEditor } from "../../entities/clips/editor_seam";
import { useDashboard } from "../../entities/clips/store";
import { Menu, MenuCaption, MenuItem, MenuSeparator } from "../../components/Menu";
import { deleteEntry, duplicateEntry, updateEntry } from "./menu_ops";
import { closeEntry, openEntries, selectEntry, setMenuEditor, startAdding, useMenuEditor } from "./menu_store";
import type { MenuTextKey } from "./menu_texts";
import type { MenuEntry } from "./tree";
import type { MenuItemRecord } from "./use_menu";

export const entryArmKey = (itemId: string) => `menu:${itemId}`;

export function entryHeading(entry: MenuItemRecord): MenuTextKey {
  if (!entry.isActive) return "Menu is Not Active";
  if (entry.isClip) return "Link To Clip";
  if (entry.isFolder) return "Submenu";
  return entry.isSeparator ? "Separator" : "Menu";
}

interface Props {
  entry: MenuItemRecord;
  entries: MenuEntry[];
  collectionId: string;
  hasChildren: boolean;
  x: number;
  y: number;
  onClose: () => void;
}

export function EntryMenu({ entry, entries, collectionId, hasChildren, x, y, onClose }: Props) {
  const id = entry.itemId;
  const { selected, editing } = useMenuEditor(useShallow((state) => ({ selected: state.selectedIds.includes(id), editing: state.editId === id })));
  const adding = useSignal("isCreatingMenuItem");
  const armed = useDashboard((state) => state.armedDelete === entryArmKey(id));
  const run = (action: () => unknown) => () => { onClose(); void action(); };
  // Label and value are not edited on inactive entries or while adding.
  const editable = entry.isActive && !adding && !entry.isClip;
  const hasValue = !entry.isFolder && !entry.isSeparator;
  const toClip = (edit: boolean) => {
    navigateTo("/history");
    if (edit) openClipEditor(id);
    locateClip(id);
  };
  const remove = () => requestClipDelete(entryArmKey(id), () => deleteEntry(id, collectionId)).then((decision) => decision === "delete" && onClose());
  return (
    <Menu x={x} y={y} onClose={onClose} testId="menu-entry-menu">
      <MenuCaption ns="menus" label={entryHeading(entry)} />
      {!entry.isActive && <MenuItem ns="menus" label="Activate" onSelect={run(() => updateEntry(id, { isActive: true }))} />}
      <MenuSeparator />
      <MenuItem label={selected ? "Deselect" : "Select"} onSelect={run(() => selectEntry(id, true))} />
      {editable && !editing && !entry.isSeparator && (
        <MenuItem ns="menus" label="Edit Label" onSelect={run(() => setMenuEditor({ labelEditId: id }))} />
      )}
      {editable && hasValue && (
        <MenuItem ns="menus" label={entry.isImage ? "Edit Image" : "Edit Value"} onSelect={run(() => { openEntries([id]); setMenuEditor({ editId: id }); })} />
      )}
      {entry.isClip && (
        <>
          <MenuItem label="Edit Clip" onSelect={run(() => toClip(true))} />
          <MenuItem ns="menus" label="Locate Clip" onSelect={run(() => toClip(false))} />
        </>
      )}
      <MenuItem ns="menus" label="Add New Item" onSelect={run(() => { startAdding(); setMenuEditor({ selectedIds: [id] }); })} />
      {!entry.isClip && <MenuItem label="Duplicate" onSelect={run(() => duplicateEntry(entries, entry, collectionId))} />}
      <MenuItem ns="menus" label={entry.isDisabled ? "Make Enabled" : "Make Disabled"} onSelect={run(() => {
        if (!entry.isDisabled) closeEntry(id);
        return updateEntry(id, { isDisabled: !entry.isDisabled });
      })} />
      {entry.isActive && <MenuItem ns="menus" label="Make Inactive" onSelect={run(() => { closeEntry(id); return updateEntry(id, { isActive: false }); })} />}
      <MenuSeparator />
      <MenuItem label={armed ? "Click to Confirm" : "Delete"} danger={armed} onSelect={() => void remove()} />
      {hasChildren && <MenuCaption ns="menus" label="Submenus will move up one level after delete" />}
    </Menu>
  );
}
