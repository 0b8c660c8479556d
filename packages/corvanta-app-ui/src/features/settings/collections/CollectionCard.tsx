import { useState } from "react";
import { Check, Lock, Trash2 } from "lucide-react";
import type { Collection } from "../../../bridge/records.generated";
import { useTranslation } from "react-i18next";
import { Text } from "../../../i18n/Text";
import { BUTTON, FIELD, Switch } from "../card_parts";
import { updateCollection } from "./actions";
import { DESCRIPTION_MAX, isTitleTooShort, keepsTooShortNote, TITLE_MAX } from "./rules";

export function TitleFields({ title, description, tooShort, onTitle, onDescription, onEnter }: {
  title: string; description: string; tooShort: boolean; onTitle: (t: string) => void; onDescription: (d: string) => void; onEnter: () => void;
}) {
  const { t } = useTranslation("collections");
  return (
    <div className="flex flex-col gap-1">
      <input className={FIELD} value={title} maxLength={TITLE_MAX} autoFocus placeholder={t("Enter collection title")} aria-label={t("Collection Title")}
        data-testid="collection-title" onChange={(event) => onTitle(event.target.value)} onKeyDown={(event) => { if (event.key === "Enter") onEnter(); }} />
      {tooShort && <p className="text-xs text-red-600"><Text ns="collections" k="Title too short" /></p>}
      <textarea className={FIELD} rows={3} value={description} maxLength={DESCRIPTION_MAX} placeholder={t("Add a description for your collection")}
        aria-label={t("Description")} onChange={(event) => onDescription(event.target.value)} />
    </div>
  );
}

interface Props {
  collection: Collection;
  isProtected: boolean;
  onSelect: () => void;
  onDelete: () => void;
}

export function CollectionCard({ collection, isProtected, onSelect, onDelete }: Props) {
  const { t } = useTranslation("collections");
  const [editing, setEditing] = useState<{ title: string; description: string; tooShort: boolean } | null>(null);
  const current = collection.isSelected;
  const save = async () => {
    if (!editing) return;
    if (isTitleTooShort(editing.title)) return setEditing({ ...editing, tooShort: true });
    const written = await updateCollection({ collectionId: collection.collectionId, title: editing.title.trim(), isEnabled: collection.isEnabled, description: editing.description });
    if (written) setTimeout(() => setEditing(null), 100);
  };
  return (
    <div data-collection={collection.title} className={`flex flex-col gap-2 rounded-lg border-2 p-3 ${current ? "border-teal-500" : "border-slate-200 dark:border-slate-700"} ${collection.isEnabled ? "" : "opacity-60"}`}>
      {editing ? (
        <TitleFields title={editing.title} description={editing.description} tooShort={editing.tooShort} onEnter={() => void save()}
          onTitle={(title) => setEditing({ ...editing, title, tooShort: keepsTooShortNote(editing.tooShort, title) })}
          onDescription={(description) => setEditing({ ...editing, description })} />
      ) : (
        <>
          <div className="flex items-center gap-2">
            <button type="button" className="flex-1 truncate text-left font-semibold" onClick={() => { if (collection.isEnabled && !current) onSelect(); }}>{collection.title}</button>
            {isProtected && <span title={t("Protected Collection")}><Lock size={14} /></span>}
            {current ? <span title={t("Current Collection")} className="text-teal-600"><Check size={16} /></span>
              : collection.isEnabled && <button type="button" className={BUTTON} onClick={onSelect}><Text ns="collections" k="Select" /></button>}
          </div>
          {collection.description && <p className="text-xs text-slate-500">{collection.description}</p>}
        </>
      )}
      <div className="mt-auto flex items-center gap-2">
        {editing ? (
          <>
            <button type="button" className={BUTTON} onClick={() => void save()}><Text ns="collections" k="Save" /></button>
            <button type="button" className={BUTTON} onClick={() => setEditing(null)}><Text k="Cancel" /></button>
            <span className="flex-1" />
            <button type="button" className={BUTTON} aria-disabled={current} aria-label={t("Delete", { ns: "common" })}
              title={current ? t("You need to select a different collection before deleting the current one.") : t("Delete", { ns: "common" })}
              onClick={() => { if (!current) onDelete(); }}><Trash2 size={14} /></button>
          </>
        ) : (
          <>
            {collection.isEnabled && <button type="button" className={BUTTON} onClick={() => setEditing({ title: collection.title, description: collection.description ?? "", tooShort: false })}><Text ns="collections" k="Edit" /></button>}
            <span className="flex-1" />
            {!current && (
              <label className="flex items-center gap-2 text-xs">
                <Text ns="collections" k={collection.isEnabled ? "Enabled" : "Disabled"} />
                <Switch checked={collection.isEnabled} label={t("Enabled")} onChange={(on) => void updateCollection({ collectionId: collection.collectionId, isEnabled: on })} />
              </label>
            )}
          </>
        )}
      </div>
    </div>
  );
}
