// The clip editor: the value in the editor of the clip's kind, the kind
// menu, the clip options, the key press after paste, and Save / Cancel.
import { useTranslation } from "react-i18next";
import { useState } from "react";
import { saveFaceFields } from "../../entities/clips/editor_seam";
import { CodeEditor } from "./code/CodeEditor";
import { DEFAULT_LANGUAGE } from "./code/language_names";
import { CommandEditor } from "./CommandEditor";
import { activeCollectionId, write, updateItem } from "./commands";
import { FormEditor } from "./FormEditor";
import { HistoryDropZone } from "./HistoryDropZone";
import { ImageEditor } from "./ImageEditor";
import type { EditedItem } from "./item";
import { ClipOptionsMenu, KeyPressMenu, KindMenu, type ClipOption } from "./ClipMenus";
import { editorKind, tooltipKind } from "./kinds";
import { LinkEditor, PathEditor } from "./LinkPathEditors";
import { RequestEditor } from "./RequestEditor";
import { ResultArea } from "./ResultArea";
import { ScraperEditor } from "./ScraperEditor";
import { TemplateEditor } from "./TemplateEditor";
import { TextValueEditor } from "./TextValueEditor";
import { Button, Confirm } from "./ui";
import { useClipEditor } from "./use_clip_editor";

// The detector's languages, also offered by the menu editor's kind choice.
export { CODE_LANGUAGES } from "./code/language_names";

export interface ClipEditorProps {
  clip: EditedItem;
  // In the large view the code editor takes the window less 280 px and the
  // text area grows to 12 rows.
  inLargeView?: boolean;
  onClose: () => void;
}

const codeHeight = (large: boolean) => (large ? Math.max(200, window.innerHeight - 280) : 200);

type Editor = ReturnType<typeof useClipEditor>;

function ClipMenus({ clip, editor, onDelete }: { clip: EditedItem; editor: Editor; onDelete: () => void }) {
  const toggle = (field: keyof EditedItem) => void updateItem(clip.itemId, { [field]: !clip[field] });
  const choose = (option: ClipOption) => {
    if (option === "pin") void write("update_pinned_items_by_ids", { itemIds: [clip.itemId], isPinned: !clip.isPinned });
    if (option === "star") toggle("isFavorite");
    if (option === "secret") toggle("isMasked");
    if (option === "video") toggle("isVideo");
    if (option === "emoji") toggle("hasEmoji");
    if (option === "trim") editor.setItemOptions({ ...editor.itemOptions, autoTrimSpaces: editor.itemOptions.autoTrimSpaces === false });
    if (option === "delete") onDelete();
  };
  const flags = {
    isPinned: Boolean(clip.isPinned), isFavorite: Boolean(clip.isFavorite), isMasked: Boolean(clip.isMasked), isVideo: Boolean(clip.isVideo),
    hasEmoji: Boolean(clip.hasEmoji), trimSpaces: editor.itemOptions.autoTrimSpaces !== false,
  };
  // The stored flags name the tooltip until another kind is chosen here.
  const tooltip = editor.kind === editorKind(clip) ? tooltipKind(clip) : editor.kind;
  const simple = ["isText", "isCode", "isLink", "isPath", "isImage"].includes(editor.kind);
  return (
    <>
      <KindMenu kind={editor.kind} language={editor.language} tooltipKind={tooltip} onChoose={editor.chooseKind} />
      <ClipOptionsMenu flags={flags} onChoose={choose} />
      {simple && <KeyPressMenu keys={editor.itemOptions.pressKeysAfterPaste} onChoose={(keys) => {
        const { pressKeysAfterPaste: _, ...rest } = editor.itemOptions;
        editor.setItemOptions(keys ? { ...rest, pressKeysAfterPaste: keys } : rest);
      }} />}
    </>
  );
}

function ValueEditor({ clip, editor, large }: { clip: EditedItem; editor: Editor; large: boolean }) {
  const { t } = useTranslation("dashboard");
  const { value, setValue, kind } = editor;
  const requestProps = { value, onChange: setValue, options: editor.requestOptions, setOptions: editor.setRequestOptions, onTest: () => void editor.testRun() };
  switch (kind) {
    case "isPath": return <PathEditor itemId={clip.itemId} value={value} onChange={setValue} />;
    case "isLink": return <LinkEditor itemId={clip.itemId} value={value} onChange={setValue} noLinkCard={Boolean(editor.itemOptions.noLinkCard)}
      onNoLinkCard={(noLinkCard) => editor.setItemOptions({ ...editor.itemOptions, noLinkCard })} />;
    case "isCode": return <CodeEditor value={value} onChange={setValue} language={editor.language} height={codeHeight(large)}
      label={t("Code {{language}}", { language: editor.language || DEFAULT_LANGUAGE })} testId="value-code" />;
    case "isImage": return <ImageEditor itemId={clip.itemId} imageUrl={clip.imageDataUrl ?? null} />;
    case "isCommand": return <CommandEditor {...requestProps} output={editor.output} large={large} />;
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
  const { t } = useTranslation("dashboard");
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
  return (
    <div data-testid="clip-editor" className="rounded-lg border border-sky-300 bg-white p-2 shadow-sm dark:border-sky-700 dark:bg-slate-800">
      <div className="mb-1 flex flex-wrap items-center gap-1">
        <ClipMenus clip={clip} editor={editor} onDelete={() => setDeleting(true)} />
        <span className="flex-1" />
        <Button onClick={onClose}>{t("Cancel")}</Button>
        <Button tone="primary" disabled={saving} onClick={() => void save(false)} testId="editor-save">{t("Save")}</Button>
      </div>
      <HistoryDropZone itemId={clip.itemId} onValue={editor.setValue}>
        <ValueEditor clip={clip} editor={editor} large={inLargeView} />
      </HistoryDropZone>
      {confirm && <Confirm text={confirm} confirmLabel={t("Save It!")} onCancel={() => setConfirm(null)} onConfirm={() => void save(true)} />}
      {deleting && (
        <Confirm text={t("Are you sure you want to delete?")} confirmLabel={t("Delete Clip")} onCancel={() => setDeleting(false)}
          onConfirm={() => { setDeleting(false); void deleteClip(clip).then(onClose); }} />
      )}
    </div>
  );
}

export default ClipEditor;
