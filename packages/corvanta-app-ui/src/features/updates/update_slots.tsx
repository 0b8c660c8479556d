// The update pieces the main page shows: the bar's update menu and help
// entry, and the fallback toasts. Their code loads only when shown.
import { lazy, Suspense } from "react";
import { useUpdater } from "../../state/updater_store";

const UpdateMenu = lazy(() => import("./UpdateMenu").then((module) => ({ default: module.UpdateMenu })));
const UpdateCheckEntry = lazy(() => import("./UpdateMenu").then((module) => ({ default: module.UpdateCheckEntry })));
const FallbackToasts = lazy(() => import("./FallbackToasts").then((module) => ({ default: module.FallbackToasts })));

export const updateMenuSlot = <Suspense fallback={null}><UpdateMenu /></Suspense>;
export const updateHelpEntrySlot = <Suspense fallback={null}><UpdateCheckEntry /></Suspense>;

export function UpdateToasts() {
  const shown = useUpdater((s) => s.isPermissionProblem || s.isFailed || s.isDownloadCompleted);
  return shown ? <Suspense fallback={null}><FallbackToasts /></Suspense> : null;
}
