import { useCallback, useEffect, useState } from "react";
import { FolderOpen, Loader2, Trash2 } from "lucide-react";
import type { BackupInfo, BackupList } from "../../../bridge/commands";
import { useTranslation } from "react-i18next";
import { Text, type TextKey } from "../../../i18n/Text";
import { BUTTON, ScreenFrame, SettingCard } from "../card_parts";
import { ConfirmDialog, type Confirmation } from "../ConfirmDialog";
import {
  browseBackupFolder, chooseBackupFile, createBackup, deleteBackup, exportSettings, importSettings, loadBackups, restoreBackup,
} from "./actions";
import { BACKUP_ON_RESTORE_KEY, backupTimeFromName, createConfirmText, INCLUDE_IMAGES_KEY, readChoice, saveChoice } from "./rules";

function useChoice(key: string): [boolean, (value: boolean) => void] {
  const [value, setValue] = useState(() => readChoice(key));
  return [value, (next) => { setValue(next); saveChoice(key, next); }];
}

function Check({ label, checked, onChange }: { label: TextKey<"backuprestore">; checked: boolean; onChange: (value: boolean) => void }) {
  return (
    <label className="flex items-center gap-2 text-xs font-normal">
      <input type="checkbox" checked={checked} onChange={(event) => onChange(event.target.checked)} />
      <Text ns="backuprestore" k={label} />
    </label>
  );
}

function BackupRow({ backup, busy, onDelete, onRestore }: { backup: BackupInfo; busy: boolean; onDelete: () => void; onRestore: () => void }) {
  const { t } = useTranslation();
  const time = backupTimeFromName(backup.filename);
  return (
    <li className="flex items-center gap-2 rounded border border-slate-200 p-2 text-sm dark:border-slate-700" data-backup={backup.filename}>
      <div className="min-w-0 flex-1">
        <p className="truncate font-semibold">{backup.filename}</p>
        <p className="text-xs text-slate-500">{time ? time.toLocaleString() : backup.created_date} · {backup.size_formatted}</p>
      </div>
      <button type="button" className={BUTTON} title={t("Delete")} aria-label={t("Delete")} disabled={busy} onClick={onDelete}><Trash2 size={14} /></button>
      <button type="button" className={BUTTON} onClick={() => void browseBackupFolder(backup.full_path)}><FolderOpen size={14} className="inline" /> <Text ns="backuprestore" k="Browse" /></button>
      <button type="button" className={BUTTON} disabled={busy} onClick={onRestore} data-testid="restore-backup"><Text ns="backuprestore" k="Restore" /></button>
    </li>
  );
}

export default function BackupRestore() {
  const { t } = useTranslation("backuprestore");
  const [includeImages, setIncludeImages] = useChoice(INCLUDE_IMAGES_KEY);
  const [preRestore, setPreRestore] = useChoice(BACKUP_ON_RESTORE_KEY);
  const [list, setList] = useState<BackupList | null>(null);
  const [loading, setLoading] = useState(true);
  const [work, setWork] = useState<"create" | "restore" | "choose" | null>(null);
  const [confirmation, setConfirmation] = useState<Confirmation | null>(null);
  const busy = work !== null;

  const apply = useCallback((loaded: BackupList | null) => {
    if (loaded) setList(loaded);
    setLoading(false);
  }, []);
  const reload = () => { setLoading(true); void loadBackups().then(apply); };
  useEffect(() => { void loadBackups().then(apply); }, [apply]);

  const restore = async (path: string) => {
    setWork("restore");
    await restoreBackup(path, preRestore);
    setWork(null);
  };
  const askRestore = (path: string, filename: string) => setConfirmation({
    title: t("Restore from {{filename}}? This will replace all current data.", { filename }),
    body: <Text ns="backuprestore" k="This action cannot be undone. All current data will be replaced with the backup data." />,
    ok: t("Restore"), run: () => void restore(path),
  });
  const askCreate = () => setConfirmation({
    title: t("Create a backup of your data?"), body: createConfirmText(includeImages), ok: t("Create Backup"),
    run: () => { setWork("create"); void createBackup(includeImages).then((made) => { setWork(null); if (made) reload(); }); },
  });
  const askDelete = (backup: BackupInfo) => setConfirmation({
    title: t("Delete this backup? This action cannot be undone."),
    body: t("{{filename}} ({{size}}) will be permanently deleted.", { filename: backup.filename, size: backup.size_formatted }),
    ok: t("Delete", { ns: "common" }),
    run: () => void deleteBackup(backup.full_path).then((gone) => { if (gone) reload(); }),
  });
  const fromFile = async () => {
    setWork("choose");
    const path = await chooseBackupFile();
    setWork(null);
    // The file was chosen for this: it is restored at once.
    if (path) await restore(path);
  };

  return (
    <ScreenFrame title="Backup and Restore">
      <SettingCard title="Create Backup" ns="backuprestore">
        <div className="flex flex-col gap-2">
          <Check label="Include images in backup" checked={includeImages} onChange={setIncludeImages} />
          <button type="button" className={`${BUTTON} self-start`} disabled={busy} onClick={askCreate} data-testid="backup-now">
            {work === "create" ? <><Loader2 size={14} className="inline animate-spin" /> <Text ns="backuprestore" k="Creating backup..." /></> : <Text ns="backuprestore" k="Backup Now" />}
          </button>
        </div>
      </SettingCard>
      <SettingCard title="Restore Data" ns="backuprestore">
        <div className="flex flex-col gap-2">
          <Check label="Auto Backup on Restore" checked={preRestore} onChange={setPreRestore} />
          <button type="button" className={`${BUTTON} self-start`} disabled={busy} onClick={() => void fromFile()}>
            <Text ns="backuprestore" k={work === "restore" ? "Restoring..." : "Restore from File..."} />
          </button>
          <div className="flex items-center gap-2">
            <p className="text-sm font-semibold"><Text ns="backuprestore" k="Available Backups" /></p>
            {list?.total_size_formatted && <span className="rounded bg-slate-100 px-1.5 text-xs dark:bg-slate-700"><Text ns="backuprestore" k="Total backup space {{size}}" values={{ size: list.total_size_formatted }} /></span>}
          </div>
          {loading && !list && <p className="text-xs text-slate-500"><Text ns="backuprestore" k="Loading backups..." /></p>}
          {list && list.backups.length === 0 && <p className="text-xs text-slate-500"><Text ns="backuprestore" k="No backups found" /></p>}
          <ul className="flex flex-col gap-1" data-testid="backup-list">
            {list?.backups.map((backup) => (
              <BackupRow key={backup.full_path} backup={backup} busy={busy}
                onDelete={() => askDelete(backup)} onRestore={() => askRestore(backup.full_path, backup.filename)} />
            ))}
          </ul>
          <p className="text-xs text-slate-500"><Text ns="backuprestore" k="Restoring a backup will automatically restart the application." /></p>
        </div>
      </SettingCard>
      <SettingCard title="Export and Import Settings" ns="backuprestore"
        text="A file with your settings and hotkeys for another computer, without clips and history. The passcode and protected collections are not in it.">
        <p className="mb-2 text-xs text-slate-500"><Text ns="backuprestore" k="Anyone who has the file can read your masked words, excluded words and apps, and global templates." /></p>
        <div className="flex gap-2">
          <button type="button" className={BUTTON} disabled={busy} onClick={() => void exportSettings()}><Text ns="backuprestore" k="Export Settings" /></button>
          <button type="button" className={BUTTON} disabled={busy} onClick={() => void importSettings()}><Text ns="backuprestore" k="Import Settings" /></button>
        </div>
      </SettingCard>
      <ConfirmDialog confirmation={confirmation} onClose={() => setConfirmation(null)} />
    </ScreenFrame>
  );
}
