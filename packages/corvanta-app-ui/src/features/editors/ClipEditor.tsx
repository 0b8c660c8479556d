// The clip editor: the value in the editor of the clip's kind, the kind
// menu, the clip options, the key press after paste, and Save / Cancel.
import { useState } from "react";
import { saveFaceFields } from "../clips/editor_seam";
import { CommandEditor } from "./CommandEditor";
import { activeCollectionId, write, updateItem } from "./commands";
import { FormEditor } from "./FormEditor";
import { HistoryDropZone } from "./HistoryDropZone";
import { ImageEditor } from "./ImageEditor";
import type { EditedItem } from "./item";
import { KEY_PRESS_CHANGE, KEY_PRESS_LABELS, KIND_NAMES, type Kind } from "./kinds";
import { LinkEditor, PathEditor } from "./LinkPathEditors";
import { RequestEditor } from "./RequestEditor";
import { ResultArea } from "./ResultArea";
import { ScraperEditor } from "./ScraperEditor";
import { TemplateEditor } from "./TemplateEditor";
import { TextValueEditor } from "./TextValueEditor";
import type { KeyPress } from "./types";
import { Button, Choice, Confirm } from "./ui";
import { useClipEditor } from "./use_clip_editor";

export const CODE_LANGUAGES = [
  "c", "cpp", "csharp", "css", "dart", "docker", "go", "html", "java", "javascript", "json", "jsx", "kotlin", "markdown", "php",
  "python", "regex", "ruby", "rust", "shell", "sql", "swift", "yaml",
];
const KIND_MENU: Kind[] = ["isText", "isLink", "isImage", "isPath", "isTemplate", "isForm", "isCommand", "isWebRequest", "isWebScraping"];
const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

export interface ClipEditorProps {
  clip: EditedItem;
  // In the large view the code editor takes the window less 280 px and the
  // text area grows to 12 rows.
  inLargeView?: boolean;
  onClose: () => void;
}

const codeHeight = (large: boolean) => (large ? Math.max(200, window.innerHeight - 280) : 200);

type Editor = ReturnType<typeof useClipEditor>;

function KindMenu({ editor }: { editor: Editor }) {
  const current = editor.kind === "isCode" ? `code:${editor.language}` : editor.kind;
  const options = [
    ...KIND_MENU.map((kind) => ({ value: kind as string, label: KIND_NAMES[kind] })),
    ...CODE_LANGUAGES.map((language) => ({ value: `code:${language}`, label: `${KIND_NAMES.isCode}: ${capitalised(language)}` })),
    ...(editor.kind === "isCode" && !editor.language ? [{ value: "code:", label: `${KIND_NAMES.isCode}: Select Language` }] : []),
  ];
  return (
    <Choice title="Clip Type" value={current} options={options} onChange={(choice) => {
      if (choice.startsWith("code:")) editor.chooseKind("isCode", choice.slice(5));
      else editor.chooseKind(choice as Kind);
    }} />
  );
}

function ClipOptions({ clip, editor, onDelete }: { clip: EditedItem; editor: Editor; onDelete: () => void }) {
  const toggle = (field: keyof EditedItem) => void updateItem(clip.itemId, { [field]: !clip[field] });
  const options = [
    { value: "pin", label: clip.isPinned ? "UnPin Clip" : "Pin" }, { value: "star", label: clip.isFavorite ? "Remove Star" : "Star" },
    { value: "secret", label: "Secret" }, { value: "video", label: "Video" }, { value: "emoji", label: "Emoji" },
    { value: "trim", label: `Trim Spaces ${editor.itemOptions.autoTrimSpaces === false ? "(off)" : "(on)"}` }, { value: "delete", label: "Delete" },
  ];
  return (
    <Choice title="Clip Options" value="" options={options} onChange={(choice) => {
      if (choice === "pin") void write("update_pinned_items_by_ids", { itemIds: [clip.itemId], isPinned: !clip.isPinned });
      if (choice === "star") toggle("isFavorite");
      if (choice === "secret") toggle("isMasked");
      if (choice === "video") toggle("isVideo");
      if (choice === "emoji") toggle("hasEmoji");
      if (choice === "trim") editor.setItemOptions({ ...editor.itemOptions, autoTrimSpaces: editor.itemOptions.autoTrimSpaces === false });
      if (choice === "delete") onDelete();
    }} />
  );
}

function KeyPressButton({ editor }: { editor: Editor }) {
  const key = editor.itemOptions.pressKeysAfterPaste;
  const options = [{ value: "none", label: "No Key Press" }, ...KEY_PRESS_CHANGE.map((press) => ({ value: press, label: KEY_PRESS_LABELS[press] }))];
  return (
    <Choice title={key ? `Key Press After Paste: ${KEY_PRESS_LABELS[key]}` : "Add Key Press After Paste"} value={key ?? "none"} options={options}
      onChange={(choice) => {
        const { pressKeysAfterPaste: _, ...rest } = editor.itemOptions;
        editor.setItemOptions(choice === "none" ? rest : { ...rest, pressKeysAfterPaste: choice as KeyPress });
      }} />
  );
}

function ValueEditor({ clip, editor, large }: { clip: EditedItem; editor: Editor; large: boolean }) {
  const { value, setValue, kind } = editor;
  const requestProps = { value, onChange: setValue, options: editor.requestOptions, setOptions: editor.setRequestOptions, onTest: () => void editor.testRun() };
  switch (kind) {
    case "isPath": return <PathEditor itemId={clip.itemId} value={value} onChange={setValue} />;
    case "isLink": return <LinkEditor itemId={clip.itemId} value={value} onChange={setValue} noLinkCard={Boolean(editor.itemOptions.noLinkCard)}
      onNoLinkCard={(noLinkCard) => editor.setItemOptions({ ...editor.itemOptions, noLinkCard })} />;
    case "isCode": return (
      <textarea value={value} spellCheck={false} aria-label={`Code ${editor.language || "javascript"}`} data-testid="value-code" style={{ height: codeHeight(large) }}
        onChange={(event) => setValue(event.target.value)} className="w-full rounded border border-slate-300 bg-slate-900 p-2 font-mono text-xs text-slate-100" />
    );
    case "isImage": return <ImageEditor itemId={clip.itemId} imageUrl={clip.imageDataUrl ?? null} />;
    case "isCommand": return <CommandEditor {...requestProps} output={editor.output} />;
    case "isWebRequest": return <>{<RequestEditor {...requestProps} onMethod={editor.changeMethod} />}{editor.result && <ResultArea result={editor.result} />}</>;
    case "isWebScraping": return <>{<ScraperEditor {...requestProps} />}{editor.result && <ResultArea result={editor.result} scraper hasRules={editor.requestOptions.scrapingRules.length > 0} />}</>;
    case "isTemplate": return <TemplateEditor value={value} onChange={setValue} fields={editor.formTemplate.templateOptions}
      setFields={(templateOptions) => editor.setFormTemplate({ ...editor.formTemplate, templateOptions })} />;
    case "isForm": return <FormEditor form={editor.formTemplate.formOptions} setForm={(formOptions) => editor.setFormTemplate({ ...editor.formTemplate, formOptions })} />;
    default: return <TextValueEditor value={value} onChange={setValue} rows={large ? 12 : 6} />;
  }
}

async function deleteClip(clip: EditedItem) {
  const collectionId = clip.collectionId ?? (await activeCollectionId());
  if (collectionId) await write("delete_item_by_id", { itemId: clip.itemId, collectionId });
}

export function ClipEditor({ clip, inLargeView = false, onClose }: ClipEditorProps) {
  const editor = useClipEditor(clip);
  const [confirm, setConfirm] = useState<string | null>(null);
  const [deleting, setDeleting] = useState(false);
  const [saving, setSaving] = useState(false);
  const save = async (asIs: boolean) => {
    setConfirm(null);
    setSaving(true);
    // The card's open name or note field saves first; a bad name stops here.
    if (!(await saveFaceFields(clip.itemId))) return setSaving(false);
    const outcome = await editor.save(asIs);
    setSaving(false);
    if ("confirm" in outcome) return setConfirm(outcome.confirm);
    if (outcome.saved) setTimeout(onClose, 200);
  };
  const simple = ["isText", "isCode", "isLink", "isPath", "isImage"].includes(editor.kind);
  return (
    <div data-testid="clip-editor" className="rounded-lg border border-sky-300 bg-white p-2 shadow-sm dark:border-sky-700 dark:bg-slate-800">
      <div className="mb-1 flex flex-wrap items-center gap-1">
        <KindMenu editor={editor} />
        <ClipOptions clip={clip} editor={editor} onDelete={() => setDeleting(true)} />
        {simple && <KeyPressButton editor={editor} />}
        <span className="flex-1" />
        <Button onClick={onClose}>Cancel</Button>
        <Button tone="primary" disabled={saving} onClick={() => void save(false)} testId="editor-save">Save</Button>
      </div>
      <HistoryDropZone itemId={clip.itemId} onValue={editor.setValue}>
        <ValueEditor clip={clip} editor={editor} large={inLargeView} />
      </HistoryDropZone>
      {confirm && <Confirm text={confirm} confirmLabel="Save It!" onCancel={() => setConfirm(null)} onConfirm={() => void save(true)} />}
      {deleting && (
        <Confirm text="Are you sure you want to delete?" confirmLabel="Delete Clip" onCancel={() => setDeleting(false)}
          onConfirm={() => { setDeleting(false); void deleteClip(clip).then(onClose); }} />
      )}
    </div>
  );
}

export default ClipEditor;
