import { lazy, Suspense } from "react";
import { ScreenFrame } from "./card_parts";

const SCREENS: Record<string, React.LazyExoticComponent<React.ComponentType>> = {
  history: lazy(() => import("./history/HistorySettings")),
  "backup-restore": lazy(() => import("./backup/BackupRestore")),
  security: lazy(() => import("./security/SecuritySettings")),
  preferences: lazy(() => import("./preferences/PreferencesSettings")),
};

const TITLES: Record<string, string> = {
  collections: "Manage Collections", "collections/new": "Manage Collections",
};

// The screen of one settings route.
export default function SettingsScreens({ path }: { path: string }) {
  const Screen = SCREENS[path];
  if (Screen) return <Suspense fallback={null}><Screen /></Suspense>;
  return <ScreenFrame title={TITLES[path] ?? path}>{null}</ScreenFrame>;
}
