// The editors of an open menu entry: its label field, and in edit mode its
// value by kind with the kind choice, the menu options and Save.
import { useEffect, useRef, useState } from "react";
import { call } from "../../bridge";
import { Text } from "../../i18n/Text";
import { readItemOptions } from "../clips";
import { Menu, MenuItem, MenuSeparator } from "../../components/Menu";
import { CODE_LANGUAGES, CodeEditor, ImageEditor, editorKind, kindChoice, KIND_NAMES, holdsOneLink, LinkEditor, PathEditor, TextValueEditor, Button, Choice, Confirm, type Kind } from "../editors";
import { deleteEntry, renameEntry, updateEntry } from "./menu_ops";
import { menuEditor, setMenuEditor, useMenuEditor } from "./menu_store";
import { useMenuText, type MenuTextKey } from "./menu_texts";
import { labelProblem } from "./tree";
import type { MenuItemRecord } from "./use_menu";

const MENU_KINDS: Kind[] = ["isText", "isLink", "isImage", "isPath", "isCode"];
// The editor closes this long after a saved value.
export const CLOSE_AFTER_SAVE_MS = 200;

// A value save: a link must hold one link, a path must check; a stop asks.
async function valueStop(kind: Kind, value: string): Promise<{ text: MenuTextKey | null; pathType?: string }> {
  if (kind === "isLink" && !holdsOneLink(value)) return { text: "Please verify your link for any errors, or confirm to save as is." };
  if (kind !== "isPath") return { text: null };
  try {
    return { text: null, pathType: String(await call("path_type_check", { path: value })) };
  } catch {
    return { text: "Please verify your path for any errors, or confirm to save as is." };
  }
}

// The label field: 1 to 60 characters, Enter or Save writes, Escape closes.
// A linked entry's label is its clip's name.
export function LabelEditor({ entry }: { entry: MenuItemRecord }) {
  const text = useMenuText();
  const [label, setLabel] = useState(entry.name);
  const [problem, setProblem] = useState<"Too short" | "Too long" | null>(null);
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (entry.name.startsWith("New ")) field.current?.select();
  }, [entry.name]);
  const close = () => setMenuEditor({ labelEditId: null });
  if (entry.isClip) return <p className="px-2 text-xs text-slate-500"><Text ns="menus" k="Menu is a link to Clip. You can't edit the label directly" /></p>;
  const save = async () => {
    const found = labelProblem(label);
    setProblem(found === null ? null : found === "Menu label cannot be empty." ? "Too short" : "Too long");
    if (found) return;
    await renameEntry(entry.itemId, label);
    close();
  };
  return (
    <div className="flex items-center gap-1 px-2 py-1" onClick={(event) => event.stopPropagation()} onDoubleClick={(event) => event.stopPropagation()}>
      <input ref={field} autoFocus value={label} placeholder={text("Enter menu label")} aria-label={text("Enter menu label")} data-testid="menu-label"
        title={problem ? text(problem) : undefined} aria-invalid={problem !== null}
        onChange={(event) => { setLabel(event.target.value); setProblem(null); }}
        onKeyDown={(event) => {
          event.stopPropagation();
          if (event.key === "Enter") void save();
          if (event.key === "Escape") close();
        }}
        className={`min-w-0 flex-1 rounded border px-2 py-1 text-sm dark:bg-slate-900 ${problem ? "border-red-500" : "border-slate-300 dark:border-slate-600"}`} />
      {problem && <span role="alert" className="text-xs text-red-600"><Text ns="menus" k={problem} /></span>}
      <Button tone="primary" testId="menu-label-save" onClick={() => void save()}>{text("Save")}</Button>
      <Button onClick={close}>{text("Cancel")}</Button>
    </div>
  );
}

// "Menu Options": the value's marks, and deleting with a confirmation.
function MenuOptions({ entry, collectionId }: { entry: MenuItemRecord; collectionId: string }) {
  const text = useMenuText();
  const [at, setAt] = useState<{ x: number; y: number } | null>(null);
  const [asking, setAsking] = useState(false);
  const close = () => setAt(null);
  const toggle = (field: "isMasked" | "isVideo" | "hasEmoji") => () => { close(); void updateEntry(entry.itemId, { [field]: !entry[field] }); };
  return (
    <>
      <Button testId="menu-options" onClick={(event) => { const rect = event.currentTarget.getBoundingClientRect(); setAt(at ? null : { x: rect.left, y: rect.bottom }); }}>
        {text("Menu Options")}
      </Button>
      {at && (
        <Menu x={at.x} y={at.y} onClose={close} testId="menu-options-menu">
          <MenuItem ns="menus" label="Secret" checked={Boolean(entry.isMasked)} onSelect={toggle("isMasked")} />
          <MenuItem ns="menus" label="Video" checked={Boolean(entry.isVideo)} onSelect={toggle("isVideo")} />
          <MenuItem ns="menus" label="Emoji" checked={Boolean(entry.hasEmoji)} onSelect={toggle("hasEmoji")} />
          <MenuSeparator />
          <MenuItem ns="menus" label="Delete" onSelect={() => { close(); setAsking(true); }} />
        </Menu>
      )}
      {asking && <Confirm text={text("Are you sure you want to delete?")} confirmLabel={text("Delete Menu")} onCancel={() => setAsking(false)}
        onConfirm={() => { setAsking(false); void deleteEntry(entry.itemId, collectionId); }} />}
    </>
  );
}

function KindChoice({ entry, kind }: { entry: MenuItemRecord; kind: Kind }) {
  const text = useMenuText();
  const language = entry.detectedLanguage ?? "";
  const current = kind === "isCode" ? `code:${language}` : kind;
  const options = [
    ...MENU_KINDS.filter((option) => option !== "isCode").map((option) => ({ value: option as string, label: text(KIND_NAMES[option] as MenuTextKey) })),
    ...CODE_LANGUAGES.map((name) => ({ value: `code:${name}`, label: `${text("Code Snippet")}: ${name}` })),
    ...(kind === "isCode" && !language ? [{ value: "code:", label: `${text("Code Snippet")}: ${text("Select Language")}` }] : []),
  ];
  return (
    <Choice title={text("Menu Type")} value={current} options={options} onChange={(choice) => {
      const chosen = choice.startsWith("code:") ? kindChoice("isCode", choice.slice(5), false) : kindChoice(choice as Kind, "", false);
      void updateEntry(entry.itemId, chosen);
    }} />
  );
}

function ValueSection({ entry, collectionId }: { entry: MenuItemRecord; collectionId: string }) {
  const text = useMenuText();
  const [value, setValue] = useState(entry.value ?? "");
  const [confirm, setConfirm] = useState<MenuTextKey | null>(null);
  const [unsavedLabel, setUnsavedLabel] = useState(false);
  const labelOpen = useMenuEditor((state) => state.labelEditId === entry.itemId);
  const kind = editorKind(entry);
  const options = readItemOptions(entry.itemOptions);
  const save = async (asIs: boolean) => {
    setConfirm(null);
    if (menuEditor().labelEditId === entry.itemId) return setUnsavedLabel(true);
    const checked = asIs ? { text: null, pathType: kind === "isPath" ? "Error" : undefined } : await valueStop(kind, value);
    if (checked.text) return setConfirm(checked.text);
    const saved = await updateEntry(entry.itemId, { value, ...(kind === "isPath" && checked.pathType && { pathType: checked.pathType }) });
    if (saved) setTimeout(() => { if (menuEditor().editId === entry.itemId) setMenuEditor({ editId: null }); }, CLOSE_AFTER_SAVE_MS);
  };
  return (
    <div className="mt-1" data-testid="menu-value-editor">
      <div className="mb-1 flex flex-wrap items-center gap-1">
        <KindChoice entry={entry} kind={kind} />
        <MenuOptions entry={entry} collectionId={collectionId} />
        <span className="flex-1" />
        <Button onClick={() => setMenuEditor({ editId: null })}>{text("Close Edit")}</Button>
        {kind !== "isImage" && (
          <Button tone="primary" testId="menu-value-save" title={unsavedLabel && labelOpen ? text("Unsaved label") : undefined} onClick={() => void save(false)}>{text("Save")}</Button>
        )}
      </div>
      {unsavedLabel && labelOpen && <p role="alert" className="text-xs text-amber-600"><Text ns="menus" k="Unsaved label" /></p>}
      {kind === "isImage" && <ImageEditor itemId={entry.itemId} imageUrl={entry.imageDataUrl ?? null} removeText={text("Are you sure you want to remove image from the menu?")} />}
      {kind === "isLink" && <LinkEditor itemId={entry.itemId} value={value} onChange={setValue} noLinkCard={Boolean(options.noLinkCard)}
        onNoLinkCard={(noLinkCard) => void updateEntry(entry.itemId, { itemOptions: JSON.stringify({ ...options, noLinkCard }) })} />}
      {kind === "isPath" && <PathEditor itemId={entry.itemId} value={value} onChange={setValue} />}
      {kind === "isCode" && <CodeEditor value={value} onChange={setValue} language={entry.detectedLanguage ?? ""} height={200} label={text("Code")} testId="menu-value-code" />}
      {kind === "isText" && <TextValueEditor value={value} onChange={setValue} placeholder={text("Enter paste value")} tags={["copy", "mask", "blank", "hl"]} templates={false} />}
      {confirm && <Confirm text={text(confirm)} confirmLabel={text("Save It!")} onCancel={() => setConfirm(null)} onConfirm={() => void save(true)} />}
    </div>
  );
}

// Edit mode of an open entry: the label (with "Rename") above the value editor.
export function EntryPanel({ entry, collectionId }: { entry: MenuItemRecord; collectionId: string }) {
  const text = useMenuText();
  const labelOpen = useMenuEditor((state) => state.labelEditId === entry.itemId);
  return (
    <div data-testid="menu-entry-panel" className="mx-2 mb-2 rounded border border-slate-200 p-2 dark:border-slate-700"
      onClick={(event) => event.stopPropagation()} onDoubleClick={(event) => event.stopPropagation()}>
      {labelOpen ? <LabelEditor entry={entry} /> : (
        <div className="flex items-center gap-1">
          <span className="flex-1 truncate text-sm font-medium">{entry.name}</span>
          <Button testId="menu-rename" onClick={() => setMenuEditor({ labelEditId: entry.itemId })}>{text("Rename")}</Button>
        </div>
      )}
      {!entry.isFolder && !entry.isSeparator && <ValueSection key={entry.itemId} entry={entry} collectionId={collectionId} />}
    </div>
  );
}
