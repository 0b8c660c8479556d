import { lazy, Suspense } from "react";

const Collections = lazy(() => import("./collections/CollectionsSettings"));

// Each screen is a chunk of its own, loaded when its route opens.
const SCREENS: Record<string, React.LazyExoticComponent<React.ComponentType>> = {
  history: lazy(() => import("./history/HistorySettings")),
  collections: Collections,
  "collections/new": Collections,
  preferences: lazy(() => import("./preferences/PreferencesSettings")),
  "backup-restore": lazy(() => import("./backup/BackupRestore")),
  security: lazy(() => import("./security/SecuritySettings")),
};

// The screen of one settings route.
export default function SettingsScreens({ path }: { path: string }) {
  const Screen = SCREENS[path] ?? Collections;
  return <Suspense fallback={null}><Screen /></Suspense>;
}
