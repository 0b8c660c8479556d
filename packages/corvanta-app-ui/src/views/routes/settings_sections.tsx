import { Text } from "../../i18n/Text";

// The settings screens and their titles, in the order of the settings menu.
export const SETTINGS_SECTIONS = [
  { path: "collections", title: "Collections" },
  { path: "history", title: "History Settings" },
  { path: "preferences", title: "User Preferences" },
  { path: "backup-restore", title: "Backup and Restore" },
  { path: "security", title: "Security" },
] as const;

export function SettingsSection({ title }: { title: string }) {
  return <h3 className="text-sm font-semibold"><Text ns="settings" k={title} /></h3>;
}
