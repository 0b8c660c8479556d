// The list panel: the header with the count, the collection, the add and
// options buttons, and every shown entry as a row that opens to its value
// and editors; while adding, add buttons above the first entry and below the
// selected one.
import { Eye, EyeOff, Plus } from "lucide-react";
import { Fragment, useCallback, useEffect, useState } from "react";
import { Text } from "../../i18n/Text";
import { useSignal } from "../../state/signal_store";
import { BarServicesProvider, CollectionsMenu } from "../titlebar";
import type { ClipItem } from "../../entities/clips/tree";
import { addAt, hasPendingSource, useHasPendingSource } from "./adding";
import { AddMenu, OpenAddMenu } from "./AddMenu";
import { EntryMenu } from "./EntryMenu";
import { EntryRow } from "./EntryRow";
import type { NewSource } from "./menu_ops";
import { endAdding, menuEditor, setMenuEditor, startAdding, useMenuEditor } from "./menu_store";
import { useMenuText } from "./menu_texts";
import { OptionsMenu } from "./OptionsMenu";
import type { Row } from "./tree";
import type { MenuItemRecord } from "./use_menu";

export const LOCATED_MARK_MS = 2000;

interface Props {
  rows: Row[];
  entries: MenuItemRecord[];
  byId: ReadonlyMap<string, MenuItemRecord>;
  clipsById: ReadonlyMap<string, ClipItem>;
  collectionId: string;
  isLoaded: boolean;
  onLocate: (itemId: string) => void;
}

// The add buttons stand above the first entry and below the selected one
// (the last selected, else the last shown).
export function addAnchor(rows: Row[], selectedIds: string[]): string | null {
  const shown = new Set(rows.map((row) => row.node.id));
  const selected = selectedIds.filter((id) => shown.has(id)).at(-1);
  return selected ?? rows.at(-1)?.node.id ?? null;
}

function AddButton({ entries, anchorId, collectionId, isEmpty }: { entries: MenuItemRecord[]; anchorId: string | null; collectionId: string; isEmpty: boolean }) {
  const text = useMenuText();
  const [at, setAt] = useState<{ x: number; y: number } | null>(null);
  const add = (source?: NewSource) => void addAt(entries, anchorId, collectionId, source);
  return (
    <div className="flex justify-center py-0.5">
      <button type="button" data-testid="menu-add-here" title={text(isEmpty ? "Add First Item" : "Add Item")} aria-label={text(isEmpty ? "Add First Item" : "Add Item")}
        className="flex h-5 w-full items-center justify-center rounded border border-dashed border-sky-400 text-sky-600 hover:bg-sky-50 dark:hover:bg-sky-900/40"
        onClick={(event) => {
          if (hasPendingSource()) return add();
          const rect = event.currentTarget.getBoundingClientRect();
          setAt({ x: rect.left + rect.width / 2 - 100, y: rect.bottom });
        }}>
        <Plus size={14} />
      </button>
      {at && <AddMenu x={Math.max(4, at.x)} y={at.y} isEmpty={isEmpty} onChoose={add} onClose={() => setAt(null)} />}
    </div>
  );
}

function Header({ entries, collectionId, activeCount, inactiveCount }: { entries: MenuItemRecord[]; collectionId: string; activeCount: number; inactiveCount: number }) {
  const text = useMenuText();
  const adding = useSignal("isCreatingMenuItem");
  const editing = useMenuEditor((state) => state.editId !== null);
  const showInactive = useMenuEditor((state) => state.isShowInactive);
  return (
    <header className="flex flex-wrap items-center gap-1 border-b border-slate-200 p-2 text-xs dark:border-slate-700">
      <span data-testid="menu-count" className="flex items-center gap-1">
        {adding ? <Text ns="menus" k="Select item to add a menu after" /> : activeCount > 0
          ? <Text ns="menus" k={inactiveCount > 0 ? "{{count}} active menu items in" : "{{count}} menu items in"} count={activeCount} />
          : <Text ns="menus" k={inactiveCount > 0 ? "No active menu items in" : "No menu items in"} />}
      </span>
      {!adding && <BarServicesProvider withCollections><CollectionsMenu inMenuEditor /></BarServicesProvider>}
      <span className="flex-1" />
      {inactiveCount > 0 && (
        <button type="button" id="toggle-inactive-menu-items_tour" data-testid="toggle-inactive" title={text("Toggle inactive menu items")} aria-label={text("Toggle inactive menu items")}
          aria-pressed={showInactive} className="flex items-center gap-1 rounded bg-slate-100 px-1.5 py-1 dark:bg-slate-700"
          onClick={() => setMenuEditor({ isShowInactive: !showInactive })}>
          {showInactive ? <Eye size={14} /> : <EyeOff size={14} />}{inactiveCount}
        </button>
      )}
      <span id="add-menu-item__tour">
        {editing ? (
          <button type="button" data-testid="menu-done-edit" className="rounded bg-slate-200 px-2 py-1 dark:bg-slate-600" onClick={() => setMenuEditor({ editId: null, labelEditId: null })}>
            <Text ns="menus" k="Done Edit" />
          </button>
        ) : adding ? (
          <button type="button" data-testid="menu-done-adding" className="rounded bg-slate-200 px-2 py-1 dark:bg-slate-600" onClick={endAdding}>
            <Text ns="menus" k="Done Adding" />
          </button>
        ) : (
          <button type="button" data-testid="menu-add" className="flex items-center gap-1 rounded bg-sky-600 px-2 py-1 text-white" onClick={startAdding}>
            <Plus size={14} /><Text ns="menus" k="Add item" />
          </button>
        )}
      </span>
      <OptionsMenu entries={entries} collectionId={collectionId} />
    </header>
  );
}

export function ListPanel({ rows, entries, byId, clipsById, collectionId, isLoaded, onLocate }: Props) {
  const adding = useSignal("isCreatingMenuItem");
  const selectedIds = useMenuEditor((state) => state.selectedIds);
  const searching = useMenuEditor((state) => state.term !== "");
  const located = useMenuEditor((state) => state.locatedId);
  const [menu, setMenu] = useState<{ entry: MenuItemRecord; x: number; y: number } | null>(null);
  const inactiveCount = entries.filter((entry) => !entry.isActive).length;
  const activeCount = entries.length - inactiveCount;
  const anchorId = adding ? addAnchor(rows, selectedIds) : null;
  // A located entry scrolls into view once drawn, marked for a moment.
  useEffect(() => {
    if (!located) return;
    requestAnimationFrame(() => [...document.querySelectorAll("[data-menu-id]")].find((row) => row.getAttribute("data-menu-id") === located)
      ?.scrollIntoView?.({ block: "center" }));
    const timer = setTimeout(() => { if (menuEditor().locatedId === located) setMenuEditor({ locatedId: null }); }, LOCATED_MARK_MS);
    return () => clearTimeout(timer);
  }, [located]);
  const isEmpty = activeCount === 0;
  // With no active entries and nothing waiting, the add menu shows open.
  const pending = useHasPendingSource();
  const openMenu = isLoaded && isEmpty && !pending;
  // Stable, so that rows whose entry did not change are not drawn again.
  const onMenu = useCallback((entry: MenuItemRecord, x: number, y: number) => setMenu({ entry, x, y }), []);
  return (
    <section id="menu-main-list_tour" data-testid="menu-list-panel" className="flex h-full min-h-0 flex-col rounded-lg bg-white dark:bg-slate-800">
      <Header entries={entries} collectionId={collectionId} activeCount={activeCount} inactiveCount={inactiveCount} />
      {openMenu && (
        <div className="flex flex-col items-start gap-1 p-2" data-testid="menu-create">
          <OpenAddMenu isEmpty={entries.length === 0} onChoose={(source) => void addAt(entries, null, collectionId, source)} />
          <span className="text-xs text-slate-500"><Text ns="menus" k="Create Menu" /></span>
        </div>
      )}
      <div className="min-h-0 flex-1 overflow-auto p-1" data-testid="menu-list">
        {/* Only once the menu is loaded: an entry needs its collection and its place among the others. */}
        {isLoaded && adding && !openMenu && <AddButton entries={entries} anchorId={null} collectionId={collectionId} isEmpty={isEmpty} />}
        {rows.map(({ node, depth }) => {
          const entry = byId.get(node.id);
          if (!entry) return null;
          return (
            <Fragment key={node.id}>
              <EntryRow entry={entry} depth={depth} clip={entry.isClip ? clipsById.get(entry.itemId) : undefined} isSearching={searching}
                collectionId={collectionId} onMenu={onMenu} onLocate={onLocate} />
              {anchorId === node.id && !openMenu && <AddButton entries={entries} anchorId={node.id} collectionId={collectionId} isEmpty={isEmpty} />}
            </Fragment>
          );
        })}
      </div>
      {menu && (
        <EntryMenu entry={menu.entry} entries={entries} collectionId={collectionId} x={menu.x} y={menu.y} onClose={() => setMenu(null)}
          hasChildren={entries.some((entry) => entry.parentId === menu.entry.itemId)} />
      )}
    </section>
  );
}
