// What the main and history pages do from load until they are usable: the
// start-up hand-shake with the back end and the steps its reply starts.
import { call, listen, safeOsType, setWindowSize, type UnlistenFn } from "../bridge";
import { installLanguageSwitch } from "../state/language";
import { navigateTo, onNavigateMain } from "../state/navigation";
import { pageStore } from "../state/page_state";
import { menuItemUsed } from "../state/page_subscriptions";
import { listenToSettingAnnouncements, loadInitialCustomDbPath, onSettingUpdate, settings, type StartReply } from "../state/settings";
import { listenToSignals, watchSignals } from "../state/shared_signals";
import { themeStore } from "../state/theme_store";
import { recordOsType, uiStore } from "../state/ui_store";
import { checkForUpdate } from "../state/updater_store";
import { CAPTURE_EVENT, CLIPS_EVENT, onCapture, onClipsUpdate } from "../features/history/capture";
import { runHotkeyWarning } from "../features/settings/preferences/hotkey_warning";
import { startIdleLock, writeBackLockedState } from "../features/settings/security/idle_lock";
import { loadFirstRunDialog } from "../features/first_run";
import { loadModule } from "../hooks/use_loaded_module";
import { pageKind, type PageKind } from "../bridge/page_kind";
import { applyStartReply, raiseLockAtStart } from "./start_reply";
import { isPageHidden } from "./page_visibility";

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
    // The dialog's chunk loads while the window is sized, so that it draws at
    // once; a page kept closed loads it with its views when first shown.
    await Promise.all([setWindowSize(FIRST_RUN_SIZE).catch(logFailure("Failed to size the window:")),
      isPageHidden() ? undefined : loadModule(loadFirstRunDialog).catch(logFailure("Failed to load the welcome dialog:"))]);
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

function onUnhandledRejection(event: PromiseRejectionEvent) {
  console.error("Unhandled promise rejection:", event.reason);
}

let pageStarted = false;

// Once per page, when its root view first mounts, or before that when the
// window is kept closed at start: the page-level listeners (for the page's
// life), the system facts and the hand-shake.
export function startPageOnce(kind: PageKind) {
  if (pageStarted) return;
  pageStarted = true;
  window.addEventListener("unhandledrejection", onUnhandledRejection);
  void startPageFacts(kind);
  void listenToPageEvents(kind).then(() => startMainPage(kind));
}

let pageWideInstalled = false;

// Once per page, when the bundle loads: the language switch, and the
// settings and shared signals the other windows announce.
export function installPageWide() {
  installLanguageSwitch();
  if (pageWideInstalled || !window.__corvantaBridge) return;
  pageWideInstalled = true;
  const kind = pageKind();
  if (kind === "quickpaste") return;
  const failed = (error: unknown) => console.error("Failed to listen to the other windows:", error);
  listenToSettingAnnouncements(kind).catch(failed);
  listenToSignals(kind).catch(failed);
  watchSignals();
}

export function onWindowEvent(kind: PageKind, payload: unknown) {
  if (payload === "main-window-hide") uiStore.getState().set({ isHideMainWindow: true });
  if (payload !== "main-window-show") return;
  uiStore.getState().set({ isHideMainWindow: false });
  if (kind === "main") void runHotkeyWarning();
}

// The back-end events the main and history pages listen to at page level;
// answers one function that removes them all.
export async function listenToPageEvents(kind: PageKind): Promise<() => void> {
  const listening: Promise<UnlistenFn>[] = [
    listen(CAPTURE_EVENT, ({ payload }) => onCapture(payload, { quickPaste: false })),
    listen(CLIPS_EVENT, ({ payload }) => onClipsUpdate(payload)),
    listen("window-events", ({ payload }) => onWindowEvent(kind, payload)),
    listen("split-view-changed", ({ payload }) => {
      if (typeof payload === "boolean") uiStore.getState().set({ isSplitPanelView: payload });
    }),
    listen("setting:update", ({ payload }) => onSettingUpdate(payload)),
    listen("menu:add_first_menu_item", () => navigateTo("/menu")),
  ];
  if (kind === "main") {
    listening.push(listen("execMenuItemById", () => menuItemUsed.emit()));
    listening.push(listen("navigate-main", ({ payload }) => void onNavigateMain(payload)));
  }
  const settled = await Promise.allSettled(listening);
  const stops = settled.flatMap((result) => (result.status === "fulfilled" ? [result.value] : []));
  for (const result of settled) if (result.status === "rejected") console.error("Failed to listen:", result.reason);
  return () => stops.forEach((stop) => void stop());
}
