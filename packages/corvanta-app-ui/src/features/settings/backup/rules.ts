// The plain rules of the backup screen: file names, times, folders and the
// page preferences carried in a settings file.
import { plainText } from "../../../i18n/plain_text";
import { FONT_SIZES, type FontSize } from "../../../state/ui_store";

export const INCLUDE_IMAGES_KEY = "backupIncludeImages";
export const BACKUP_ON_RESTORE_KEY = "backupOnRestore";
const BACKUP_NAME = /corvanta-data-backup-(\d{4})-(\d{2})-(\d{2})-(\d{2})-(\d{2})\.zip$/;

// A JSON boolean of local storage; true when absent or unreadable.
export function readChoice(key: string): boolean {
  try {
    const stored = localStorage.getItem(key);
    return stored === null ? true : JSON.parse(stored) !== false;
  } catch {
    return true;
  }
}

export function saveChoice(key: string, value: boolean) {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Without storage the choice lasts as long as the page.
  }
}

export function fileNameOf(path: string): string {
  return path.split(/[/\\]/).pop() || plainText("backuprestore", "selected file");
}

export function isBackupFileName(name: string): boolean {
  return name.includes("corvanta-data-backup-") && name.endsWith(".zip");
}

// The local time written in a backup's name, else null.
export function backupTimeFromName(name: string): Date | null {
  const found = BACKUP_NAME.exec(name);
  if (!found) return null;
  const [year, month, day, hour, minute] = found.slice(1).map(Number);
  return new Date(year, month - 1, day, hour, minute);
}

// The folder of a backup: the text before its last separator, else null.
export function backupFolderOf(path: string): string | null {
  const at = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  return at < 0 ? null : path.slice(0, at);
}

export function createConfirmText(includeImages: boolean): string {
  return includeImages ? plainText("backuprestore", "This will create a backup file containing your database and images.")
    : plainText("backuprestore", "This will create a backup file containing your database.");
}

export interface PagePreferences {
  theme?: "light" | "dark" | "system";
  fontSize?: FontSize;
  isSwapPanels?: boolean;
  isShowPinned?: boolean;
  isShowHistoryPinned?: boolean;
}

// Only the valid fields of an imported page object.
export function validPagePreferences(page: unknown): PagePreferences {
  if (typeof page !== "object" || page === null) return {};
  const input = page as Record<string, unknown>;
  const valid: PagePreferences = {};
  if (input.theme === "light" || input.theme === "dark" || input.theme === "system") valid.theme = input.theme;
  if (FONT_SIZES.includes(input.fontSize as FontSize)) valid.fontSize = input.fontSize as FontSize;
  for (const key of ["isSwapPanels", "isShowPinned", "isShowHistoryPinned"] as const) {
    if (typeof input[key] === "boolean") valid[key] = input[key];
  }
  return valid;
}
