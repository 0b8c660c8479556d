// The backup screen's work: each command with its toasts and restarts.
import { call } from "../../../bridge";
import type { BackupList } from "../../../bridge/commands";
import { askQuestion, openDialog } from "../../../bridge/dialogs";
import { plainText } from "../../../i18n/plain_text";
import type { TextKey } from "../../../i18n/Text";
import { showToast } from "../../../state/page_state";
import { relaunchApp } from "../../../state/settings";
import { themeStore } from "../../../state/theme_store";
import { uiStore } from "../../../state/ui_store";
import { backupFolderOf, fileNameOf, isBackupFileName, validPagePreferences } from "./rules";

const RESTART_DELAY_MS = 3000;
const FAILURE_TOAST_MS = 6000;

const text = (key: TextKey<"backuprestore">, values?: Record<string, unknown>) => plainText("backuprestore", key, values);

function errorToast(description: string) {
  showToast({ title: text("Error"), description, variant: "destructive" });
}

export async function loadBackups(): Promise<BackupList | null> {
  try {
    return await call("list_backups");
  } catch (error) {
    console.error("Failed to load backups:", error);
    errorToast(text("Failed to load backup list"));
    return null;
  }
}

export async function createBackup(includeImages: boolean): Promise<boolean> {
  try {
    const path = await call("create_backup", { includeImages });
    showToast({ title: text("Backup created successfully"), description: String(path) });
    return true;
  } catch (error) {
    console.error("Failed to create backup:", error);
    errorToast(text("Failed to create backup: {{error}}", { error: String(error) }));
    return false;
  }
}

export async function restoreBackup(path: string, createPreRestoreBackup: boolean): Promise<boolean> {
  try {
    await call("restore_backup", { backupPath: path, createPreRestoreBackup });
    showToast({ title: text("Restore completed. The application will restart."), description: text("Restored from {{filename}}", { filename: fileNameOf(path) }) });
    setTimeout(() => void relaunchApp().catch((error: unknown) => console.error("Failed to restart:", error)), RESTART_DELAY_MS);
    return true;
  } catch (error) {
    console.error("Failed to restore backup:", error);
    errorToast(text("Failed to restore backup: {{error}}", { error: String(error) }));
    return false;
  }
}

export async function deleteBackup(path: string): Promise<boolean> {
  try {
    await call("delete_backup", { backupPath: path });
    showToast({ title: text("Backup deleted successfully"), description: fileNameOf(path) });
    return true;
  } catch (error) {
    showToast({ title: text("Failed to delete backup"), description: String(error), variant: "destructive" });
    return false;
  }
}

export async function browseBackupFolder(path: string) {
  const folder = backupFolderOf(path);
  if (folder === null) return errorToast(text("Could not determine backup folder location from path {{path}}", { path }));
  try {
    await call("open_path_or_app", { path: folder || "/" });
  } catch (error) {
    errorToast(text("Failed to open backup folder: {{error}}", { error: String(error) }));
  }
}

// Answers the chosen backup archive, or null (nothing chosen or refused).
export async function chooseBackupFile(): Promise<string | null> {
  try {
    const { data_dir } = await call("get_data_paths");
    const path = await openDialog({ defaultPath: data_dir, filters: [{ name: text("Backup Files"), extensions: ["zip"] }] });
    if (!path) return null;
    if (!isBackupFileName(fileNameOf(path))) {
      showToast({ title: text("Invalid backup file"), description: text("The selected file is not a valid Corvanta backup"), variant: "destructive" });
      return null;
    }
    return path;
  } catch (error) {
    errorToast(text("Failed to select backup file: {{error}}", { error: String(error) }));
    return null;
  }
}

export async function exportSettings() {
  const { fontSize, isSwapPanels, isShowPinned, isShowHistoryPinned } = uiStore.getState();
  const page = { theme: themeStore.getState().mode, fontSize, isSwapPanels, isShowPinned, isShowHistoryPinned };
  try {
    if ((await call("export_settings", { page })) === true) showToast({ title: text("Settings exported"), duration: 3000 });
  } catch (error) {
    console.error("Failed to export the settings:", error);
    showToast({ title: text("Failed to export the settings"), description: String(error), duration: FAILURE_TOAST_MS, variant: "destructive" });
  }
}

export async function importSettings() {
  try {
    const path = await openDialog({ filters: [{ name: text("Settings file"), extensions: ["json"] }] });
    if (!path) return;
    const changesRetention = await call("check_settings_file", { path });
    const lines = [text("This replaces your settings with the ones in the file and restarts Corvanta.")];
    if (changesRetention === true) lines.push(text("With these settings, old clipboard history items are deleted automatically."));
    if (!(await askQuestion(lines.join("\n"), text("Import Settings"), text("OK"), plainText("common", "Cancel")))) return;
    const page = validPagePreferences(await call("import_settings", { path }));
    const { theme, ...ui } = page;
    if (theme) themeStore.getState().setMode(theme);
    uiStore.getState().set(ui);
    await relaunchApp();
  } catch (error) {
    console.error("Failed to import the settings:", error);
    showToast({ title: text("Failed to import the settings"), description: String(error), duration: FAILURE_TOAST_MS, variant: "destructive" });
  }
}
