// The selected menu entry: its label, value and kind, and its actions.
import { useState } from "react";
import { navigateTo } from "../../state/navigation";
import { openClipEditor } from "../clips/editor_seam";
import { CodeEditor } from "../editors/code/CodeEditor";
import { ImageEditor } from "../editors/ImageEditor";
import { call } from "../../bridge";
import { editorKind, kindChoice, KIND_NAMES, type Kind } from "../editors/kinds";
import { holdsOneLink } from "../editors/links";
import { LinkEditor, PathEditor } from "../editors/LinkPathEditors";
import { TextValueEditor } from "../editors/TextValueEditor";
import { Button, Choice, Confirm, TextInput } from "../editors/ui";
import { deleteEntries, duplicateEntry, renameEntry, updateEntry } from "./menu_ops";
import { labelProblem, type MenuEntry } from "./tree";
import type { MenuItemRecord } from "./use_menu";

const MENU_KINDS: Kind[] = ["isText", "isLink", "isImage", "isPath", "isCode"];

interface Props {
  entry: MenuItemRecord;
  entries: MenuEntry[];
  collectionId: string;
  hasChildren: boolean;
  onDone: () => void;
}

// A value save: a link must hold one link, a path must check; a stop asks.
async function valueStop(kind: Kind, value: string): Promise<{ text: string | null; pathType?: string }> {
  if (kind === "isLink" && !holdsOneLink(value)) return { text: "Please verify your link for any errors, or confirm to save as is." };
  if (kind !== "isPath") return { text: null };
  try {
    return { text: null, pathType: String(await call("path_type_check", { path: value })) };
  } catch {
    return { text: "Please verify your path for any errors, or confirm to save as is." };
  }
}

function ValueSection({ entry }: { entry: MenuItemRecord }) {
  const [value, setValue] = useState(entry.value ?? "");
  const [confirm, setConfirm] = useState<string | null>(null);
  const kind = editorKind(entry);
  const save = async (asIs: boolean) => {
    setConfirm(null);
    const checked = asIs ? { text: null, pathType: kind === "isPath" ? "Error" : undefined } : await valueStop(kind, value);
    if (checked.text) return setConfirm(checked.text);
    await updateEntry(entry.itemId, { value, ...(kind === "isPath" && checked.pathType && { pathType: checked.pathType }) });
  };
  return (
    <div className="mt-2">
      <div className="mb-1 flex items-center gap-1">
        <Choice title="Menu Type" value={kind} options={MENU_KINDS.map((option) => ({ value: option, label: KIND_NAMES[option] }))}
          onChange={(next) => void updateEntry(entry.itemId, kindChoice(next, "", false))} />
        <span className="flex-1" />
        {kind !== "isImage" && <Button tone="primary" testId="menu-value-save" onClick={() => void save(false)}>Save</Button>}
      </div>
      {kind === "isImage" && <ImageEditor itemId={entry.itemId} imageUrl={entry.imageDataUrl ?? null} removeText="Are you sure you want to remove image from the menu?" />}
      {kind === "isLink" && <LinkEditor itemId={entry.itemId} value={value} onChange={setValue} noLinkCard onNoLinkCard={() => {}} />}
      {kind === "isPath" && <PathEditor itemId={entry.itemId} value={value} onChange={setValue} />}
      {kind === "isCode" && <CodeEditor value={value} onChange={setValue} language={entry.detectedLanguage ?? ""} height={200} label="Code" testId="menu-value-code" />}
      {kind === "isText" && <TextValueEditor value={value} onChange={setValue} placeholder="Enter paste value" tags={["copy", "mask", "blank", "hl"]} templates={false} />}
      {confirm && <Confirm text={confirm} confirmLabel="Save It!" onCancel={() => setConfirm(null)} onConfirm={() => void save(true)} />}
    </div>
  );
}

export function EntryPanel({ entry, entries, collectionId, hasChildren, onDone }: Props) {
  const [label, setLabel] = useState(entry.name);
  const [problem, setProblem] = useState<string | null>(null);
  const [armed, setArmed] = useState(false);
  const linked = entry.isClip;
  const saveLabel = async () => {
    const found = labelProblem(label);
    setProblem(found ? (found.includes("long") ? "Too long" : "Too short") : null);
    if (!found) await renameEntry(entry.itemId, label);
  };
  const heading = !entry.isActive ? "Menu is Not Active" : linked ? "Link To Clip" : entry.isFolder ? "Submenu" : entry.isSeparator ? "Separator" : "Menu";
  return (
    <div data-testid="menu-entry-panel" className="p-2">
      <h3 className="text-xs font-semibold text-slate-500">{heading}</h3>
      {linked ? <p className="text-xs text-slate-500">Menu is a link to Clip. You can't edit the label directly</p> : !entry.isSeparator && (
        <div className="mt-1 flex items-center gap-1">
          <TextInput value={label} placeholder="Enter menu label" testId="menu-label" onChange={setLabel} />
          <Button onClick={() => void saveLabel()}>Rename</Button>
        </div>
      )}
      {problem && <p role="alert" className="text-xs text-red-600">{problem}</p>}
      <div className="mt-2 flex flex-wrap gap-1">
        {!entry.isActive && <Button onClick={() => void updateEntry(entry.itemId, { isActive: true })}>Activate</Button>}
        {linked && <Button onClick={() => { navigateTo("/history"); openClipEditor(entry.itemId); }}>Edit Clip</Button>}
        {!linked && <Button onClick={() => void duplicateEntry(entries, entry, collectionId)}>Duplicate</Button>}
        <Button onClick={() => void updateEntry(entry.itemId, { isDisabled: !entry.isDisabled })}>{entry.isDisabled ? "Make Enabled" : "Make Disabled"}</Button>
        {entry.isActive && <Button onClick={() => void updateEntry(entry.itemId, { isActive: false })}>Make Inactive</Button>}
        <Button tone={armed ? "danger" : "plain"} testId="menu-entry-delete" onClick={() => {
          if (!armed) return setArmed(true);
          void deleteEntries([entry.itemId], collectionId).then(onDone);
        }}>{armed ? "Click to Confirm" : "Delete"}</Button>
      </div>
      {hasChildren && armed && <p className="text-xs text-amber-600">Submenus will move up one level after delete</p>}
      {!linked && !entry.isFolder && !entry.isSeparator && entry.isActive && <ValueSection key={entry.itemId} entry={entry} />}
      {linked && <p className="mt-2 text-xs text-slate-500">Clip value can't edit</p>}
    </div>
  );
}
