// What the main and history pages do from load until they are usable: the
// start-up hand-shake with the back end and the steps its reply starts.
import { call, setWindowSize } from "../bridge";
import { pageStore } from "../state/page_state";
import { loadInitialCustomDbPath, settings, type StartReply } from "../state/settings";
import { themeStore } from "../state/theme_store";
import { recordOsType, uiStore } from "../state/ui_store";
import { checkForUpdate } from "../state/updater_store";
import { startIdleLock, writeBackLockedState } from "../features/settings/security/idle_lock";
import type { PageKind } from "./page_kind";
import { applyStartReply, raiseLockAtStart, safeOsType } from "./start_reply";

export const FIRST_RUN_SIZE = { width: 1105, height: 710 };

function logFailure(what: string) {
  return (error: unknown) => console.error(what, error);
}

// A stored split view decides; without a row the main window's remembered
// flag splits again unless only one panel is shown.
export async function applySplitViewRule(kind: PageKind, reply: StartReply) {
  const row = reply.settings?.isSplitView;
  if (typeof row?.valueBool === "boolean") {
    uiStore.getState().set({ isSplitPanelView: row.valueBool });
    return;
  }
  if (kind !== "main" || !uiStore.getState().isSplitPanelView) return;
  const { isHistoryPanelVisibleOnly, isSavedClipsPanelVisibleOnly } = settings();
  if (isHistoryPanelVisibleOnly || isSavedClipsPanelVisibleOnly) uiStore.getState().set({ isSplitPanelView: false });
  else await call("split_windows").catch(logFailure("Failed to split the windows:"));
}

async function offerAutostart() {
  if (settings().isSkipAutoStartPrompt) return;
  try {
    if (!(await call("is_autostart_enabled"))) await call("autostart", { enabled: true });
  } catch (error) {
    console.error("Failed to turn on the start with the system:", error);
  }
}

async function afterMainReply(kind: PageKind, reply: StartReply) {
  await applySplitViewRule(kind, reply);
  void loadInitialCustomDbPath();
  if (kind === "main" && settings().isFirstRun) {
    await setWindowSize(FIRST_RUN_SIZE).catch(logFailure("Failed to size the window:"));
    pageStore.setState({ isFirstRunDialogOpen: true });
  }
  const { isIdleScreenAutoLockEnabled, idleScreenAutoLockTimeInMinutes: minutes } = settings();
  if (isIdleScreenAutoLockEnabled && minutes && minutes > 0) startIdleLock(kind, minutes);
  writeBackLockedState();
  raiseLockAtStart();
  await offerAutostart();
}

// Step by step from `app_ready`; any failure leaves the page on defaults.
export async function startMainPage(kind: PageKind) {
  let text: string | null;
  try {
    text = await call("app_ready");
  } catch (error) {
    console.error("app_ready failed:", error);
    return;
  }
  if (text === null || text === undefined) return;
  const reply = await applyStartReply(text, "Error parsing app settings");
  if (reply) await afterMainReply(kind, reply);
}

// Runs beside the hand-shake: the system type, the device identifier and,
// in the main window, one update check.
export async function startPageFacts(kind: PageKind) {
  recordOsType(safeOsType());
  if (kind === "main") void checkForUpdate(false);
  if (themeStore.getState().deviceId) return;
  try {
    themeStore.getState().setDeviceId(await call("get_device_id"));
  } catch (error) {
    console.error("Failed to read the device identifier:", error);
  }
}
