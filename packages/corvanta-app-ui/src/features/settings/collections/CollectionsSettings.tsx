import * as Dropdown from "@radix-ui/react-dropdown-menu";
import { Check, ChevronDown } from "lucide-react";
import { useRef, useState } from "react";
import { useLocation } from "react-router";
import { navigateTo } from "../../../state/navigation";
import { useCommandQuery } from "../../../bridge/queries";
import { plainText } from "../../../i18n/plain_text";
import { Text, type TextKey } from "../../../i18n/Text";
import { plainSetters, useSettings } from "../../../state/settings";
import { BUTTON, ScreenFrame, SettingCard } from "../card_parts";
import { ConfirmDialog, type Confirmation } from "../ConfirmDialog";
import { PasscodeDialog } from "../security/PasscodeDialog";
import { createCollection, deleteCollection, selectCollection } from "./actions";
import { CollectionCard, TitleFields } from "./CollectionCard";
import { isTitleTooShort, keepsTooShortNote, toggleProtected } from "./rules";

function AddCollectionCard({ startOpen }: { startOpen: boolean }) {
  const [open, setOpen] = useState(startOpen);
  const [title, setTitle] = useState("");
  const [description, setDescription] = useState("");
  const [tooShort, setTooShort] = useState(false);
  const [withDefaults, setWithDefaults] = useState(true);
  const close = () => { setOpen(false); setTitle(""); setDescription(""); setTooShort(false); };
  const create = async () => {
    if (isTitleTooShort(title)) return setTooShort(true);
    if (await createCollection(title, description, withDefaults)) {
      close();
      navigateTo("/history");
    }
  };
  if (!open) {
    return (
      <div data-setting="Add Collection" className="flex items-center justify-center rounded-lg border-2 border-dashed border-slate-300 p-6 dark:border-slate-600">
        <button type="button" className={BUTTON} onClick={() => setOpen(true)} data-testid="add-collection"><Text ns="navbar" k="Add Collection" /></button>
      </div>
    );
  }
  return (
    <div data-setting="Add Collection" className="flex flex-col gap-2 rounded-lg border-2 border-dashed border-sky-400 p-3">
      <TitleFields title={title} description={description} tooShort={tooShort} onEnter={() => void create()}
        onTitle={(text) => { setTitle(text); setTooShort(keepsTooShortNote(tooShort, text)); }} onDescription={setDescription} />
      <label className="flex items-center gap-2 text-xs">
        <input type="checkbox" checked={withDefaults} onChange={(event) => setWithDefaults(event.target.checked)} />
        <Text ns="collections" k="Add default menu, tab and board" />
      </label>
      <div className="flex gap-2">
        <button type="button" className={BUTTON} onClick={close}><Text k="Cancel" /></button>
        <button type="button" className={BUTTON} onClick={() => void create()} data-testid="create-collection"><Text ns="collections" k="Create" /></button>
      </div>
    </div>
  );
}

function DeleteBody({ onChange }: { onChange: (deleteAll: boolean) => void }) {
  const [checked, setChecked] = useState(false);
  return (
    <div className="flex flex-col gap-2">
      <p><Text ns="collections" k="Are you sure you want to delete this collection?" /></p>
      <p className="text-xs"><Text ns="collections" k="Deleting the collection will remove it permanently. You can also choose to delete all menu and clips items within the collection by checking the box below." /></p>
      <label className="flex items-center gap-2 text-xs">
        <input type="checkbox" checked={checked} onChange={(event) => { setChecked(event.target.checked); onChange(event.target.checked); }} />
        <Text ns="collections" k="Delete all menu items within this collection" />
      </label>
    </div>
  );
}

interface Pending {
  title: TextKey<"settings">;
  run: () => void;
}

function ProtectionCard({ titles, ask }: { titles: Array<[string, string]>; ask: (pending: Pending) => void }) {
  const on = useSettings((state) => state.hasPinProtectedCollections);
  const hasPasscode = useSettings((state) => state.screenLockPassCode !== null && state.screenLockPassCodeLength > 0);
  const ids = useSettings((state) => state.protectedCollections);
  const usable = on && hasPasscode;
  const toggle = (value: boolean) => {
    if (!on) return void plainSetters.setHasPinProtectedCollections(value);
    ask({ title: value ? "Confirm Enable PIN Protection" : "Confirm Disable PIN Protection", run: () => void plainSetters.setHasPinProtectedCollections(value) });
  };
  const change = (id: string, checked: boolean) => {
    const write = () => void plainSetters.setProtectedCollections(toggleProtected(ids, id, checked));
    if (!on) return write();
    ask({ title: checked ? "Confirm Add To Protected Collections" : "Confirm Remove From Protected Collections", run: write });
  };
  const named = titles.filter(([id]) => ids.includes(id));
  return (
    <SettingCard title="Protect Collections with PIN" ns="collections" toggle={{ checked: usable, onChange: toggle }}
      text="Choose which collections require PIN entry for access.">
      <Dropdown.Root modal={false}>
        <Dropdown.Trigger className={`${BUTTON} inline-flex items-center gap-1`} data-testid="protected-collections">
          <Text ns="collections" k="Select Collections" /><ChevronDown size={14} />
        </Dropdown.Trigger>
        <Dropdown.Portal>
          <Dropdown.Content align="start" sideOffset={4}
            className="z-50 min-w-52 rounded-md border border-slate-200 bg-white p-1 text-sm shadow-lg dark:border-slate-700 dark:bg-slate-800">
            <Dropdown.Label className="px-2 py-1 text-xs font-semibold text-slate-500"><Text ns="collections" k="Select protected collections" /></Dropdown.Label>
            {titles.map(([id, title]) => (
              <Dropdown.CheckboxItem key={id} checked={ids.includes(id)} disabled={!usable} onSelect={(event) => event.preventDefault()}
                onCheckedChange={(checked) => change(id, checked)}
                className="flex cursor-default items-center gap-2 rounded px-2 py-1 outline-none select-none data-[disabled]:opacity-40 data-[highlighted]:bg-slate-100 dark:data-[highlighted]:bg-slate-700">
                <span className="w-4">{ids.includes(id) && <Check size={14} />}</span>{title}
              </Dropdown.CheckboxItem>
            ))}
          </Dropdown.Content>
        </Dropdown.Portal>
      </Dropdown.Root>
      <p className="mt-2 text-xs"><Text ns="collections" k="Pin Protected Collections:" />{" "}
        {named.length === 0 ? <Text ns="collections" k="None" /> : named.map(([id, title]) => <span key={id} className="mr-1 rounded bg-slate-100 px-1 dark:bg-slate-700">{title}</span>)}
      </p>
    </SettingCard>
  );
}

export default function CollectionsSettings() {
  const { pathname } = useLocation();
  const { data: collections = [] } = useCommandQuery("get_collections");
  const protection = useSettings((state) => state.hasPinProtectedCollections && state.screenLockPassCode !== null);
  const protectedIds = useSettings((state) => state.protectedCollections);
  const showName = useSettings((state) => state.isShowCollectionNameOnNavBar);
  const [pending, setPending] = useState<Pending | null>(null);
  const [confirmation, setConfirmation] = useState<Confirmation | null>(null);
  const deleteAllRef = useRef(false);
  const select = (id: string) => {
    if (protection && protectedIds.includes(id)) setPending({ title: "Enter PIN to Access Protected Collection", run: () => void selectCollection(id) });
    else void selectCollection(id);
  };
  const askDelete = (id: string) => {
    deleteAllRef.current = false;
    setConfirmation({
      title: plainText("collections", "Confirm Delete"), ok: plainText("collections", "Delete Collection"), run: () => void deleteCollection(id, deleteAllRef.current),
      body: <DeleteBody onChange={(value) => { deleteAllRef.current = value; }} />,
    });
  };
  return (
    <ScreenFrame title="Manage Collections" ns="navbar">
      <div className="mb-4 grid grid-cols-1 gap-3 md:grid-cols-2" data-testid="collections-grid">
        <AddCollectionCard startOpen={pathname.endsWith("/collections/new")} />
        {collections.map((collection) => (
          <CollectionCard key={collection.collectionId} collection={collection} isProtected={protection && protectedIds.includes(collection.collectionId)}
            onSelect={() => select(collection.collectionId)} onDelete={() => askDelete(collection.collectionId)} />
        ))}
      </div>
      <h4 className="mb-2 text-sm font-semibold"><Text ns="collections" k="Collection Options" /></h4>
      <SettingCard title="Show collection name on the navbar" text="Display full name of selected collection on the navigation bar"
        toggle={{ checked: showName, onChange: (value) => void plainSetters.setIsShowCollectionNameOnNavBar(value) }} />
      <ProtectionCard titles={collections.map((collection) => [collection.collectionId, collection.title])} ask={setPending} />
      <PasscodeDialog open={pending !== null} title={pending?.title} onClose={() => setPending(null)}
        onConfirmSuccess={() => { pending?.run(); setPending(null); }} />
      <ConfirmDialog confirmation={confirmation} onClose={() => setConfirmation(null)} />
    </ScreenFrame>
  );
}
