// The add menu: the kinds of entry, an entry made from one of the 50 most
// recent history entries, or a link to one of the 50 most recently changed
// clips, both lists searchable.
import { useState, type ReactNode } from "react";
import { useCommandQuery } from "../../bridge/queries";
import { Menu, MenuCaption, MenuItem, MenuSeparator, SubMenu } from "../../components/Menu";
import { CLIPS_QUERY } from "../clips";
import { RECENT_HISTORY_ARGS } from "./adding";
import type { HistoryRecord, LinkableClip, NewEntryType, NewSource } from "./menu_ops";
import type { TextKey } from "../../i18n/Text";
import { useMenuText } from "./menu_texts";

const KINDS: { type: NewEntryType; label: TextKey<"menus"> }[] = [
  { type: "item", label: "Menu Item" }, { type: "folder", label: "Submenu" }, { type: "separator", label: "Separator" }, { type: "disabled", label: "Disabled Item" },
];
const LIST_LENGTH = 50;

export const cutText = (text: string, length: number) => (text.length > length ? `${text.slice(0, length)}...` : text);

type Clip = LinkableClip & { isBoard?: boolean | null; isClip?: boolean | null };

function useAddSources() {
  const history = useCommandQuery("get_clipboard_history", RECENT_HISTORY_ARGS);
  const clips = useCommandQuery(CLIPS_QUERY);
  const linkable = ((Array.isArray(clips.data?.clips) ? clips.data.clips : []) as Clip[])
    .filter((clip) => !clip.isBoard).toSorted((a, b) => (b.updatedAt ?? 0) - (a.updatedAt ?? 0)).slice(0, LIST_LENGTH);
  return { history: (Array.isArray(history.data) ? history.data : []) as HistoryRecord[], clips: linkable };
}

const Badge = ({ children }: { children: ReactNode }) => <span className="ml-1 rounded bg-slate-200 px-1 text-[10px] dark:bg-slate-600">{children}</span>;

function SearchField({ value, onChange, placeholder }: { value: string; onChange: (value: string) => void; placeholder: string }) {
  return (
    <input value={value} placeholder={placeholder} aria-label={placeholder} autoFocus onChange={(event) => onChange(event.target.value)}
      onKeyDown={(event) => event.stopPropagation()}
      className="mx-2 my-1 w-[calc(100%-1rem)] rounded border border-slate-300 px-1 text-xs dark:border-slate-600 dark:bg-slate-900" />
  );
}

function HistoryLabel({ entry }: { entry: HistoryRecord }) {
  const text = useMenuText();
  if (entry.isImage) return <>{text("Image {{width}}x{{height}}", { width: entry.imageWidth ?? 0, height: entry.imageHeight ?? 0 })}<Badge>{text("Image")}</Badge></>;
  return (
    <>
      {cutText(entry.value ?? "", 80)}
      {entry.detectedLanguage && <Badge>{entry.detectedLanguage}</Badge>}
      {entry.isLink && <Badge>{text("Link")}</Badge>}
    </>
  );
}

function SourceLists({ onChoose }: { onChoose: (source: NewSource) => void }) {
  const text = useMenuText();
  const sources = useAddSources();
  const [historyTerm, setHistoryTerm] = useState("");
  const [clipTerm, setClipTerm] = useState("");
  const has = (value: string | null | undefined, term: string) => (value ?? "").toLowerCase().includes(term.trim().toLowerCase());
  return (
    <>
      <SubMenu ns="menus" label="Recent History">
        <SearchField value={historyTerm} onChange={setHistoryTerm} placeholder={text("Find History")} />
        {sources.history.filter((entry) => has(entry.value, historyTerm)).map((entry) => (
          <button type="button" role="menuitem" key={entry.historyId} data-testid="add-from-history" onClick={() => onChoose({ kind: "history", entry })}
            className="block w-full truncate px-3 py-1 text-left text-xs hover:bg-slate-100 dark:hover:bg-slate-700"><HistoryLabel entry={entry} /></button>
        ))}
      </SubMenu>
      <SubMenu ns="menus" label="Link to Clip">
        <SearchField value={clipTerm} onChange={setClipTerm} placeholder={text("Find Clip")} />
        {sources.clips.filter((clip) => has(clip.name, clipTerm)).map((clip) => (
          <button type="button" role="menuitem" key={clip.itemId} data-testid="add-clip-link" onClick={() => onChoose({ kind: "clip", clip })}
            className="block w-full truncate px-3 py-1 text-left text-xs hover:bg-slate-100 dark:hover:bg-slate-700">{cutText(clip.name, 50)}</button>
        ))}
      </SubMenu>
    </>
  );
}

function AddMenuItems({ isEmpty, onChoose }: { isEmpty: boolean; onChoose: (source: NewSource) => void }) {
  return (
    <>
      <MenuCaption ns="menus" label={isEmpty ? "Add First Item" : "Add Item"} />
      {KINDS.map(({ type, label }) => <MenuItem key={type} ns="menus" label={label} onSelect={() => onChoose({ kind: "type", type })} />)}
      <MenuSeparator />
      <SourceLists onChoose={onChoose} />
    </>
  );
}

export function AddMenu({ x, y, isEmpty, onChoose, onClose }: { x: number; y: number; isEmpty: boolean; onChoose: (source: NewSource) => void; onClose: () => void }) {
  return (
    <Menu x={x} y={y} onClose={onClose} testId="menu-add-menu">
      <AddMenuItems isEmpty={isEmpty} onChoose={(source) => { onClose(); onChoose(source); }} />
    </Menu>
  );
}

// An empty menu shows its add menu already open, in place.
export function OpenAddMenu({ isEmpty, onChoose }: { isEmpty: boolean; onChoose: (source: NewSource) => void }) {
  return (
    <div role="menu" data-testid="menu-add-menu" className="w-56 rounded-md border border-slate-200 bg-white py-1 text-sm shadow dark:border-slate-700 dark:bg-slate-800">
      <AddMenuItems isEmpty={isEmpty} onChoose={onChoose} />
    </div>
  );
}
