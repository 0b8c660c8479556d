// The list panel's options button (with the selection count) and its menu:
// multi-select, deselecting, rebuilding the tray menu and the changes to the
// selected entries, deleting them armed first.
import { ListChecks } from "lucide-react";
import { useState } from "react";
import { call } from "../../bridge";
import { requestClipDelete } from "../clips";
import { useDashboard } from "../../entities/clips/store";
import { Menu, MenuCaption, MenuItem, MenuSeparator } from "../../components/Menu";
import { deleteEntries, updateEntries } from "./menu_ops";
import { clearSearch, menuEditor, setMenuEditor, useMenuEditor } from "./menu_store";
import { useMenuText } from "./menu_texts";
import type { MenuEntry } from "./tree";

export const BULK_ARM_KEY = "menu:selected";
// The search, selection and multi-select clear this long after a bulk delete.
export const CLEAR_AFTER_DELETE_MS = 400;

const clearSelection = () => setMenuEditor({ selectedIds: [], isMultiSelect: false });

// Deletes the selection once armed; answers the delete decision.
export function deleteSelected(collectionId: string) {
  const ids = menuEditor().selectedIds;
  return requestClipDelete(BULK_ARM_KEY, async () => {
    await deleteEntries(ids, collectionId);
    setTimeout(() => { clearSearch(); clearSelection(); }, CLEAR_AFTER_DELETE_MS);
  });
}

export function OptionsMenu({ entries, collectionId }: { entries: MenuEntry[]; collectionId: string }) {
  const text = useMenuText();
  const selectedIds = useMenuEditor((state) => state.selectedIds);
  const multi = useMenuEditor((state) => state.isMultiSelect);
  const armed = useDashboard((state) => state.armedDelete === BULK_ARM_KEY);
  const [at, setAt] = useState<{ x: number; y: number } | null>(null);
  const close = () => setAt(null);
  const selected = entries.filter((entry) => selectedIds.includes(entry.itemId));
  const count = (match: (entry: MenuEntry) => boolean) => selected.filter(match).length;
  const bulk = (change: Record<string, boolean>) => () => { close(); void updateEntries(selected.map((entry) => entry.itemId), change); clearSelection(); };
  const lifts = selected.some((entry) => entries.some((child) => child.parentId === entry.itemId && !selectedIds.includes(child.itemId)));
  const changes = [
    { label: "Make Enabled", n: count((entry) => entry.isDisabled), change: { isDisabled: false } },
    { label: "Make Disabled", n: count((entry) => !entry.isDisabled), change: { isDisabled: true } },
    { label: "Make Inactive", n: count((entry) => entry.isActive), change: { isActive: false } },
    { label: "Make Active", n: count((entry) => !entry.isActive), change: { isActive: true } },
  ] as const;
  return (
    <span id="menu-icon-menu-button_tour">
      <button type="button" title={text("Options")} aria-label={text("Options")} data-testid="menu-options-button"
        className="flex items-center gap-1 rounded bg-slate-100 px-1.5 py-1 text-xs dark:bg-slate-700"
        onClick={(event) => { const rect = event.currentTarget.getBoundingClientRect(); setAt(at ? null : { x: rect.right - 200, y: rect.bottom }); }}>
        <ListChecks size={14} />{selectedIds.length > 0 && <span data-testid="menu-selected-count">{selectedIds.length}</span>}
      </button>
      {at && (
        <Menu x={Math.max(4, at.x)} y={at.y} onClose={close} holdOpen={armed} testId="menu-options-list">
          <MenuItem label={multi ? "Hide Muli Select" : "Multi Select"} badge="Alt+S" onSelect={() => { close(); setMenuEditor({ isMultiSelect: !multi }); }} />
          <MenuItem label="Deselect All" badge="Alt+D" disabled={selectedIds.length === 0} onSelect={() => { close(); setMenuEditor({ selectedIds: [] }); }} />
          <MenuItem ns="menus" label="Rebuild Menu" onSelect={() => { close(); void call("build_system_menu").catch((error: unknown) => console.error("Rebuild menu error", error)); }} />
          {selected.length > 0 && <MenuSeparator />}
          {changes.filter((row) => row.n > 0).map((row) => <MenuItem key={row.label} ns="menus" label={row.label} badge={row.n} onSelect={bulk(row.change)} />)}
          {selected.length > 0 && (
            <>
              <MenuSeparator />
              <MenuItem label={armed ? "Click to Confirm" : "Delete"} badge={selected.length} danger={armed}
                onSelect={() => void deleteSelected(collectionId).then((decision) => decision === "delete" && close())} />
              {lifts && <MenuCaption ns="menus" label="Submenus will move up one level after delete" />}
            </>
          )}
        </Menu>
      )}
    </span>
  );
}
