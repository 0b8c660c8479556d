// The side panel: the menu as a tree to search, reorder and rename, and the
// route tabs under it.
import { X } from "lucide-react";
import { useMemo } from "react";
import { showMessage } from "../../bridge/dialogs";
import { Text } from "../../i18n/Text";
import { RouteTabs } from "../history";
import { useSettled } from "../editors";
import { moveEntries, renameEntry } from "./menu_ops";
import { clearSearch, selectEntry, setMenuEditor, toggleOpenEntry, useMenuEditor } from "./menu_store";
import { useMenuText } from "./menu_texts";
import { MenuTree } from "./MenuTree";
import { countMatches, labelProblem, placeAmongSiblings, type MenuEntry, type MenuNode, type Row } from "./tree";

const LINKED_RENAME = "Menu is link to a clip and cannot be renamed. Please rename its linked clip.";

interface Props {
  tree: MenuNode[];
  rows: Row[];
  entries: MenuEntry[];
  byId: ReadonlyMap<string, MenuEntry>;
  isLoaded: boolean;
  activeCount: number;
  collectionId: string;
}

function FindField({ matches }: { matches: number }) {
  const text = useMenuText();
  const typed = useMenuEditor((state) => state.typed);
  const term = useMenuEditor((state) => state.term);
  useSettled(typed, 300, (settled) => setMenuEditor({ term: settled }));
  return (
    <div className="flex items-center gap-1 p-2" id="menu-find_tour">
      <input value={typed} placeholder={text("Find in menu")} aria-label={text("Find in menu")} data-testid="menu-find" type="search"
        onChange={(event) => setMenuEditor({ typed: event.target.value })} onKeyDown={(event) => { if (event.key === "Escape") clearSearch(); }}
        className="min-w-0 flex-1 rounded border border-slate-300 bg-white px-2 py-1 text-sm dark:border-slate-600 dark:bg-slate-900" />
      {term && (
        <span className="text-xs text-slate-500" data-testid="menu-found">
          {matches > 0 ? <Text ns="menus" k="{{shown}} found" values={{ shown: matches >= 100 ? "100+" : String(matches) }} /> : <Text ns="menus" k="Nothing found" />}
        </span>
      )}
      {term && <button type="button" title={text("Clear found results")} aria-label={text("Clear found results")} onClick={clearSearch}><X size={14} /></button>}
    </div>
  );
}

export function TreePanel({ tree, rows, entries, byId, isLoaded, activeCount, collectionId }: Props) {
  const text = useMenuText();
  const openIds = useMenuEditor((state) => state.openIds);
  const selectedIds = useMenuEditor((state) => state.selectedIds);
  const term = useMenuEditor((state) => state.term);
  const open = useMemo(() => new Set(openIds), [openIds]);
  const selected = useMemo(() => new Set(selectedIds), [selectedIds]);
  const rename = async (id: string, name: string) => {
    const problem = labelProblem(name);
    if (!problem) await renameEntry(id, name);
    return problem;
  };
  const refuseRename = () => void showMessage(text(LINKED_RENAME), "Corvanta").catch(() => console.error(LINKED_RENAME));
  // Dropped on a submenu: its first entry; on another entry: its place.
  const drop = (draggedId: string, targetId: string) => {
    const target = byId.get(targetId);
    if (!target) return;
    const moved = selected.has(draggedId) ? selectedIds.filter((id) => id !== targetId) : [draggedId];
    if (target.isFolder) {
      if (!open.has(targetId)) toggleOpenEntry(targetId);
      return void moveEntries(entries, moved, targetId, 0, collectionId);
    }
    void moveEntries(entries, moved, target.parentId ?? null, placeAmongSiblings(entries, target), collectionId);
  };
  return (
    <section id="side-panel_tour" data-testid="menu-tree-panel" className="flex h-full min-h-0 flex-col rounded-lg bg-white dark:bg-slate-800">
      {tree.length > 0 && <FindField matches={term ? countMatches(tree, term) : 0} />}
      {isLoaded && entries.length === 0 && <p className="p-2 text-sm text-slate-500"><Text ns="menus" k="No Menu Items" /></p>}
      <div className="min-h-0 flex-1">
        <MenuTree rows={rows} open={open} selected={selected} onToggle={toggleOpenEntry} onSelect={selectEntry} onRename={rename} onDrop={drop}
          canRename={(id) => !byId.get(id)?.isClip} onRefused={refuseRename} />
      </div>
      {!term && activeCount > 1 && <p className="p-1 text-center text-[10px] text-slate-400"><Text ns="menus" k="Drag items to reorder, double click to rename" /></p>}
      <div className="flex justify-center p-1"><RouteTabs narrow={false} tourId="tabs-menu_tour" /></div>
    </section>
  );
}
