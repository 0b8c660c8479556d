// The back-end events the main and history pages listen to at page level.
import { focusWindow, listen, showWindowOf, type UnlistenFn } from "../bridge";
import type { EventMap } from "../bridge/events";
import { updateSetting } from "../state/settings";
import { uiStore } from "../state/ui_store";
import { CAPTURE_EVENT, CLIPS_EVENT, onCapture, onClipsUpdate } from "./capture";
import { runHotkeyWarning } from "../features/settings/preferences/hotkey_warning";
import { currentPath, navigateTo } from "./navigation";
import type { PageKind } from "./page_kind";
import { menuItemUsed } from "./page_subscriptions";

type SettingUpdate = Partial<EventMap["setting:update"]>;

declare module "../bridge/events" {
  interface PageEventMap {
    "navigate-main": { location?: string; isSetFocus?: boolean };
  }
}

const TRAY_SWITCHES = new Set(["isHistoryEnabled", "isImageCaptureDisabled"]);

export function onSettingUpdate(payload: SettingUpdate | null | undefined) {
  const name = payload?.name;
  if (!name || !TRAY_SWITCHES.has(name) || typeof payload.value_bool !== "boolean") return;
  void updateSetting(name as "isHistoryEnabled" | "isImageCaptureDisabled", payload.value_bool);
}

export function onWindowEvent(kind: PageKind, payload: unknown) {
  if (payload === "main-window-hide") uiStore.getState().set({ isHideMainWindow: true });
  if (payload !== "main-window-show") return;
  uiStore.getState().set({ isHideMainWindow: false });
  if (kind === "main") void runHotkeyWarning();
}

export async function onNavigateMain(payload: { location?: string; isSetFocus?: boolean } | null | undefined) {
  const location = payload?.location;
  if (typeof location !== "string" || location === currentPath()) return;
  try {
    await showWindowOf();
    if (payload?.isSetFocus) await focusWindow();
  } catch (error) {
    console.error("Failed to show the main window:", error);
  }
  navigateTo(location);
}

// Installs the listeners; answers one function that removes them all.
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
