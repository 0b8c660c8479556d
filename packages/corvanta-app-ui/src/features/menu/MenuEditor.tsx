// The paste menu editor: the collection's menu as a tree to search, reorder
// and rename, with the selected entry's editor beside it.
import type { TextKey } from "../../i18n/Text";
import { useTranslation } from "react-i18next";
import { useEffect, useMemo, useState } from "react";
import { useCommandQuery } from "../../bridge/queries";
import { showMessage } from "../../bridge/dialogs";
import { call } from "../../bridge";
import { Button, Choice, TextInput, useSettled } from "../editors/ui";
import { EntryPanel } from "./EntryPanel";
import {
  addClipLink, addEntry, addFromHistory, deleteEntries, moveEntries, renameEntry, updateEntries, type HistoryRecord, type LinkableClip, type NewEntryType,
} from "./menu_ops";
import { menuRequestStore, takeMenuRequest } from "./menu_requests";
import { MenuTree } from "./MenuTree";
import { buildTree, countMatches, flattenTree, labelProblem } from "./tree";
import { useMenuItems } from "./use_menu";

// Labels are keys of "menus", translated where they are shown.
const ADD_CHOICES: { value: NewEntryType; label: TextKey<"menus"> }[] = [
  { value: "item", label: "Menu Item" }, { value: "folder", label: "Submenu" }, { value: "separator", label: "Separator" }, { value: "disabled", label: "Disabled Item" },
];
const cut = (text: string, length: number) => (text.length > length ? `${text.slice(0, length)}...` : text);

// The sources of new entries: recent history and recently changed clips.
function useAddSources() {
  const history = useCommandQuery("get_clipboard_history", { limit: 50, offset: 0 });
  const clips = useCommandQuery("get_active_collection_with_clips");
  const linkable = ((Array.isArray(clips.data?.clips) ? clips.data.clips : []) as (LinkableClip & { isBoard?: boolean })[])
    .filter((clip) => !clip.isBoard).toSorted((a, b) => (b.updatedAt ?? 0) - (a.updatedAt ?? 0)).slice(0, 50);
  return { history: (Array.isArray(history.data) ? history.data : []) as HistoryRecord[], clips: linkable };
}


export function MenuEditor() {
  const { t } = useTranslation("menus");
  const query = useMenuItems();
  const entries = useMemo(() => query.data?.items ?? [], [query.data]);
  const collectionId = query.data?.collection.collectionId ?? "";
  const [showInactive, setShowInactive] = useState(false);
  const [open, setOpen] = useState<Set<string>>(new Set());
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [typed, setTyped] = useState("");
  const [term, setTerm] = useState("");
  const [notice, setNotice] = useState<string | null>(null);
  useSettled(typed, 300, setTerm);
  const tree = useMemo(() => buildTree(entries, null, showInactive), [entries, showInactive]);
  const rows = useMemo(() => flattenTree(tree, open, term), [tree, open, term]);
  const byId = useMemo(() => new Map(entries.map((entry) => [entry.itemId, entry])), [entries]);
  const inactive = entries.filter((entry) => !entry.isActive).length;
  const active = entries.length - inactive;
  const focused = selected.size === 1 ? byId.get([...selected][0]) : undefined;
  const selectedIds = [...selected];

  const toggle = (id: string) => setOpen((old) => { const next = new Set(old); if (!next.delete(id)) next.add(id); return next; });
  const select = (id: string, add: boolean) => setSelected((old) => {
    if (!add) return new Set([id]);
    const next = new Set(old);
    if (!next.delete(id)) next.add(id);
    return next;
  });
  // New entries go after the selected entry, first into an open submenu,
  // or at the end.
  const place = () => {
    const after = focused;
    const intoFolder = after?.isFolder && open.has(after.itemId);
    const parentId = intoFolder ? after.itemId : after?.parentId ?? null;
    const siblings = entries.filter((entry) => (entry.parentId ?? null) === parentId).toSorted((a, b) => a.orderNumber - b.orderNumber);
    const index = intoFolder || !after ? (after ? 0 : siblings.length) : siblings.findIndex((entry) => entry.itemId === after.itemId) + 1;
    return { parentId, index };
  };
  const added = (id: string | null) => { if (id) setSelected(new Set([id])); };
  const add = async (type: NewEntryType) => {
    const { parentId, index } = place();
    added(await addEntry(entries, type, parentId, index, collectionId));
  };
  const sources = useAddSources();
  const addSource = async (choice: string) => {
    const { parentId, index } = place();
    const [kind, id] = choice.split(":");
    const history = sources.history.find((entry) => entry.historyId === id);
    const clip = sources.clips.find((candidate) => candidate.itemId === id);
    if (kind === "history" && history) added(await addFromHistory(entries, history, parentId, index, collectionId));
    if (kind === "clip" && clip) added(await addClipLink(entries, clip, parentId, index, collectionId));
  };
  // A clip's "Locate Menu" or "Add to Menu", once the entries are here.
  const loaded = query.data !== undefined;
  useEffect(() => {
    if (!loaded) return;
    const handle = () => {
      const request = takeMenuRequest();
      if (!request) return;
      if (request.kind === "link") {
        const { parentId, index } = place();
        void addClipLink(entries, request.clip, parentId, index, collectionId).then(added);
        return;
      }
      const target = byId.get(request.clip.itemId);
      if (!target) return;
      const parents: string[] = [];
      for (let at = target.parentId ? byId.get(target.parentId) : undefined; at && !parents.includes(at.itemId); at = at.parentId ? byId.get(at.parentId) : undefined) parents.push(at.itemId);
      setOpen((old) => new Set([...old, ...parents]));
      setSelected(new Set([target.itemId]));
    };
    void Promise.resolve().then(handle);
    return menuRequestStore.subscribe(handle);
  });
  // Alt+D deselects everything.
  useEffect(() => {
    const keys = (event: KeyboardEvent) => { if (event.altKey && event.key.toLowerCase() === "d") setSelected(new Set()); };
    window.addEventListener("keydown", keys);
    return () => window.removeEventListener("keydown", keys);
  }, []);
  const rename = async (id: string, name: string) => {
    const problem = labelProblem(name);
    if (!problem) await renameEntry(id, name);
    return problem;
  };
  const refuseRename = (id: string) => {
    void id;
    showMessage(t("Menu is link to a clip and cannot be renamed. Please rename its linked clip."), "Corvanta").catch(() => setNotice(t("Menu is link to a clip and cannot be renamed. Please rename its linked clip.")));
  };
  const drop = (draggedId: string, targetId: string) => {
    const target = byId.get(targetId);
    if (!target) return;
    const moved = selected.has(draggedId) ? selectedIds.filter((id) => id !== targetId) : [draggedId];
    if (target.isFolder) {
      setOpen((old) => new Set(old).add(targetId));
      return void moveEntries(entries, moved, targetId, 0, collectionId);
    }
    const siblings = entries.filter((entry) => (entry.parentId ?? null) === (target.parentId ?? null)).toSorted((a, b) => a.orderNumber - b.orderNumber);
    void moveEntries(entries, moved, target.parentId ?? null, siblings.findIndex((entry) => entry.itemId === targetId), collectionId);
  };
  const bulk = (change: Record<string, boolean>) => { void updateEntries(selectedIds, change); setSelected(new Set()); };
  const matches = term ? countMatches(tree, term) : 0;

  return (
    <div className="flex h-full gap-2" data-testid="menu-editor">
      <div className="flex w-1/2 min-w-0 flex-col rounded-lg bg-white dark:bg-slate-800" id="menu-main-list_tour">
        <header className="flex flex-wrap items-center gap-1 border-b border-slate-200 p-2 text-xs dark:border-slate-700" id="tabs-menu_tour">
          <span data-testid="menu-count">{active > 0
            ? t(inactive > 0 ? "{{count}} active menu items in {{collection}}" : "{{count}} menu items in {{collection}}", { count: active, collection: query.data?.collection.title ?? "" })
            : t("No menu items in {{collection}}", { collection: query.data?.collection.title ?? "" })}</span>
          <span className="flex-1" />
          {inactive > 0 && (
            <Button testId="toggle-inactive" title={t("Toggle inactive menu items")} onClick={() => setShowInactive(!showInactive)}>
              <span id="toggle-inactive-menu-items_tour">{t(showInactive ? "Hide inactive ({{count}})" : "Show inactive ({{count}})", { count: inactive })}</span>
            </Button>
          )}
          <span id="add-menu-item__tour">
            <Choice title={entries.length === 0 ? t("Add First Item") : t("Add Item")} value="" options={ADD_CHOICES.map((choice) => ({ ...choice, label: t(choice.label) }))} onChange={(type) => void add(type)} />
          </span>
          <Choice title={t("Recent History")} value="" onChange={(choice) => void addSource(choice)} options={sources.history.map((entry) => ({
            value: `history:${entry.historyId}`, label: entry.isImage ? t("Image {{width}}x{{height}}", { width: entry.imageWidth ?? 0, height: entry.imageHeight ?? 0 }) : cut(entry.value ?? "", 80),
          }))} />
          <Choice title={t("Link to Clip")} value="" onChange={(choice) => void addSource(choice)}
            options={sources.clips.map((clip) => ({ value: `clip:${clip.itemId}`, label: cut(clip.name, 50) }))} />
          <span id="menu-icon-menu-button_tour">
            <Choice title={selected.size ? t("Options ({{count}})", { count: selected.size }) : t("Options")} value="" onChange={(choice) => {
              if (choice === "deselect") setSelected(new Set());
              if (choice === "rebuild") void call("build_system_menu").catch((error: unknown) => console.error("Rebuild menu error", error));
              if (choice === "enable") bulk({ isDisabled: false });
              if (choice === "disable") bulk({ isDisabled: true });
              if (choice === "inactive") bulk({ isActive: false });
              if (choice === "active") bulk({ isActive: true });
              if (choice === "delete") void deleteEntries(selectedIds, collectionId).then(() => setSelected(new Set()));
            }} options={[
              { value: "deselect", label: t("Deselect All") }, { value: "rebuild", label: t("Rebuild Menu") },
              ...(selected.size > 0 ? [
                { value: "enable", label: t("Make Enabled ({{count}})", { count: selected.size }) }, { value: "disable", label: t("Make Disabled ({{count}})", { count: selected.size }) },
                { value: "inactive", label: t("Make Inactive ({{count}})", { count: selected.size }) }, { value: "active", label: t("Make Active ({{count}})", { count: selected.size }) },
                { value: "delete", label: t("Delete ({{count}})", { count: selected.size }) },
              ] : []),
            ]} />
          </span>
        </header>
        {entries.length > 0 && (
          <div className="flex items-center gap-1 p-2" id="menu-find_tour">
            <TextInput value={typed} onChange={setTyped} placeholder={t("Find in menu")} testId="menu-find" />
            {term && <span className="text-xs">{matches > 0 ? t("{{shown}} found", { shown: matches >= 100 ? "100+" : matches }) : t("Nothing found")}</span>}
            {term && <Button title="Clear found results" onClick={() => { setTyped(""); setTerm(""); }}>✕</Button>}
          </div>
        )}
        {query.isFetched && entries.length === 0 && <p className="p-2 text-xs text-slate-500">{t("No Menu Items. Create Menu")}</p>}
        {notice && <p role="alert" className="px-2 text-xs text-amber-600">{notice}</p>}
        <div className="min-h-0 flex-1 menu-item_tour">
          <MenuTree rows={rows} open={open} selected={selected} onToggle={toggle} onSelect={select} onRename={rename} onDrop={drop}
            canRename={(id) => !byId.get(id)?.isClip} onRefused={refuseRename} />
        </div>
        {!term && active > 1 && <p className="p-1 text-center text-[10px] text-slate-400">{t("Drag items to reorder, double click to rename")}</p>}
      </div>
      <div className="w-1/2 min-w-0 overflow-auto rounded-lg bg-white dark:bg-slate-800">
        {focused && <EntryPanel key={`${focused.itemId}:${focused.name}:${focused.updatedAt ?? ""}`} entry={focused} entries={entries} collectionId={collectionId}
          hasChildren={entries.some((entry) => entry.parentId === focused.itemId)} onDone={() => setSelected(new Set())} />}
      </div>
    </div>
  );
}
