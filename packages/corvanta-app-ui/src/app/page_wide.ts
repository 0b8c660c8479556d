// Listeners registered once per page when the bundle loads: settings and
// shared signals from the other windows.
import { pageKind } from "./page_kind";
import { listenToSignals, watchSignals } from "./shared_signals";
import { listenToSettingAnnouncements } from "../state/settings";
import "./language";

let installed = false;

export function installPageWide() {
  if (installed || !window.__corvantaBridge) return;
  installed = true;
  const kind = pageKind();
  if (kind === "quickpaste") return;
  const failed = (error: unknown) => console.error("Failed to listen to the other windows:", error);
  listenToSettingAnnouncements(kind).catch(failed);
  listenToSignals(kind).catch(failed);
  watchSignals();
}
