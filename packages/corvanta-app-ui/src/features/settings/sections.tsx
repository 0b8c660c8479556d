import { lazy, Suspense } from "react";

// The settings screens and their titles, in the order of the settings menu.
export const SETTINGS_SECTIONS = [
  { path: "history", title: "Clipboard History Settings" },
  { path: "collections", title: "Manage Collections" },
  { path: "preferences", title: "User Preferences" },
  { path: "backup-restore", title: "Backup and Restore" },
  { path: "security", title: "Security" },
] as const;

const SettingsScreens = lazy(() => import("./SettingsScreens"));

// One settings screen, loaded with the settings chunk.
export function SettingsSection({ path }: { path: string }) {
  return <Suspense fallback={null}><SettingsScreens path={path} /></Suspense>;
}
