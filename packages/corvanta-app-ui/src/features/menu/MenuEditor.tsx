// The paste menu editor: the menu as a tree in the side panel and as a list
// of entries with their values and editors beside it, in two resizable
// panels; it takes the requests that other screens send to the menu.
import { useCallback, useEffect, useMemo } from "react";
import { ResizablePanels } from "../../components/ResizablePanels";
import { useCommandQuery } from "../../bridge/queries";
import { historyDefaultPercent, useUi } from "../../state/ui_store";
import { CLIPS_QUERY } from "../clips";
import { setClipItems } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";
import { ListPanel } from "./ListPanel";
import { menuRequestStore, takeMenuRequest } from "../../entities/menu/requests";
import { clearSearch, menuEditor, openEntries, setMenuEditor, startAdding, useMenuEditor } from "./menu_store";
import { TreePanel } from "./TreePanel";
import { buildTree, flattenTree, type MenuEntry } from "./tree";
import { useMenuItems, type MenuItemRecord } from "./use_menu";

// The submenus an entry lies in, innermost first (a loop in stored data ends).
export function ancestors(itemId: string, byId: ReadonlyMap<string, MenuEntry>): string[] {
  const found: string[] = [];
  for (let at = byId.get(itemId); at?.parentId && !found.includes(at.parentId); at = byId.get(at.parentId)) found.push(at.parentId);
  return found;
}

// Clears the search, opens the submenus around the entry, selects it and
// brings it into view.
function locateEntry(itemId: string, byId: ReadonlyMap<string, MenuEntry>) {
  clearSearch();
  openEntries(ancestors(itemId, byId));
  setMenuEditor({ selectedIds: [itemId], locatedId: itemId });
}

// Alt+S toggles multi-select, Alt+D deselects everything.
function useMenuKeys() {
  useEffect(() => {
    const keys = (event: KeyboardEvent) => {
      if (!event.altKey || event.ctrlKey || event.metaKey) return;
      const key = event.code === "KeyS" || event.key.toLowerCase() === "s" ? "s" : event.code === "KeyD" || event.key.toLowerCase() === "d" ? "d" : "";
      if (key === "s") setMenuEditor({ isMultiSelect: !menuEditor().isMultiSelect });
      if (key === "d") setMenuEditor({ selectedIds: [] });
      if (key) event.preventDefault();
    };
    window.addEventListener("keydown", keys);
    return () => window.removeEventListener("keydown", keys);
  }, []);
}

// The clips feed linked entries (their details, forms that run) and the
// dashboard's store, which the copy marks and "Locate Clip" read.
function useClips(): ReadonlyMap<string, ClipItem> {
  const query = useCommandQuery(CLIPS_QUERY);
  const clips = query.data?.clips;
  useEffect(() => { if (clips) setClipItems(clips); }, [clips]);
  return useMemo(() => new Map((clips ?? []).map((clip) => [clip.itemId, clip])), [clips]);
}

// A clip's "Locate Menu" or "Add to Menu", once the entries are here.
function useMenuRequests(byId: ReadonlyMap<string, MenuEntry>, isLoaded: boolean) {
  useEffect(() => {
    if (!isLoaded) return;
    const handle = () => {
      const request = takeMenuRequest();
      if (request?.kind === "link") {
        setMenuEditor({ pendingClip: request.clip });
        startAdding();
      }
      if (request?.kind === "locate" && byId.has(request.clip.itemId)) locateEntry(request.clip.itemId, byId);
    };
    handle();
    return menuRequestStore.subscribe(handle);
  }, [byId, isLoaded]);
}

export function MenuEditor() {
  useMenuKeys();
  const query = useMenuItems();
  const entries = useMemo<MenuItemRecord[]>(() => query.data?.items ?? [], [query.data]);
  const collectionId = query.data?.collection.collectionId ?? "";
  const isLoaded = query.data !== undefined;
  const showInactive = useMenuEditor((state) => state.isShowInactive);
  const openIds = useMenuEditor((state) => state.openIds);
  const term = useMenuEditor((state) => state.term);
  const tree = useMemo(() => buildTree(entries, null, showInactive), [entries, showInactive]);
  const rows = useMemo(() => flattenTree(tree, new Set(openIds), term), [tree, openIds, term]);
  const byId = useMemo(() => new Map(entries.map((entry) => [entry.itemId, entry])), [entries]);
  const clipsById = useClips();
  useMenuRequests(byId, isLoaded);
  const panelSize = useUi((state) => state.panelSize);
  const isSwapPanels = useUi((state) => state.isSwapPanels);
  const activeCount = entries.filter((entry) => entry.isActive).length;
  const onLocate = useCallback((itemId: string) => locateEntry(itemId, byId), [byId]);
  const side = <TreePanel tree={tree} rows={rows} entries={entries} byId={byId} isLoaded={isLoaded} activeCount={activeCount} collectionId={collectionId} />;
  const list = (
    <ListPanel rows={rows} entries={entries} byId={byId} clipsById={clipsById} collectionId={collectionId} isLoaded={isLoaded} onLocate={onLocate} />
  );
  return (
    <ResizablePanels name="MenuEditor" direction="horizontal" reversed={isSwapPanels} className="h-full" dividerClassName="panel-resize_tour" testId="menu-editor"
      panels={[
        { id: "tree", defaultSize: historyDefaultPercent(panelSize, window.innerWidth), minSize: 20, maxSize: 60, content: side },
        { id: "list", minSize: 30, content: list },
      ]} />
  );
}
