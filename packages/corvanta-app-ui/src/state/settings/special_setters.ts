// Setters with more than one step.
import { call } from "../../bridge";
import { plainSetters } from "./setters";
import { multipleClipsTurnedOff, settings } from "./store";
import { syncStateUpdate, updateSetting, writeSetting } from "./write";

export async function setScreenLockPassCode(value: string | null) {
  const stored = value ? value : null;
  void syncStateUpdate("screenLockPassCode", stored);
  await updateSetting("screenLockPassCode", stored);
}

export async function setHistoryPreviewLineLimit(value: number | null) {
  const stored = value === 0 ? null : value;
  void syncStateUpdate("historyPreviewLineLimit", stored);
  await updateSetting("historyPreviewLineLimit", stored);
}

async function joinWindows() {
  try {
    await call("join_windows");
  } catch (error) {
    console.error("Failed to join the windows:", error);
  }
}

type PanelKey = "isHistoryPanelVisibleOnly" | "isSavedClipsPanelVisibleOnly";

// One of the two panels is always chosen: turning one off while the other is
// off too turns the other on.
async function showOnePanel(key: PanelKey, other: PanelKey, on: boolean) {
  if (on && settings()[other]) await updateSetting(other, false);
  if (!on && !settings()[other]) await updateSetting(other, true);
  await joinWindows();
  await updateSetting(key, on);
}

export const setIsHistoryPanelVisibleOnly = (on: boolean) =>
  showOnePanel("isHistoryPanelVisibleOnly", "isSavedClipsPanelVisibleOnly", on);

export const setIsSavedClipsPanelVisibleOnly = (on: boolean) =>
  showOnePanel("isSavedClipsPanelVisibleOnly", "isHistoryPanelVisibleOnly", on);

export async function setShowBothPanels() {
  await updateSetting("isHistoryPanelVisibleOnly", false);
  await updateSetting("isSavedClipsPanelVisibleOnly", false);
}

type ClickKey = "isSingleClickToCopyPaste" | "isSingleClickKeyboardFocus";

// The two single-click modes are never both on.
async function setSingleClickMode(key: ClickKey, other: ClickKey, on: boolean) {
  void syncStateUpdate(key, on);
  if (on && settings()[other]) {
    await updateSetting(other, false);
    void syncStateUpdate(other, false);
  }
  await updateSetting(key, on);
}

export const setIsSingleClickToCopyPaste = (on: boolean) =>
  setSingleClickMode("isSingleClickToCopyPaste", "isSingleClickKeyboardFocus", on);

export const setIsSingleClickKeyboardFocus = (on: boolean) =>
  setSingleClickMode("isSingleClickKeyboardFocus", "isSingleClickToCopyPaste", on);

export async function setIsMultipleClipsOpenEnabled(on: boolean) {
  await updateSetting("isMultipleClipsOpenEnabled", on);
  if (!on && settings().isMultipleClipsOpenEnabled === false) multipleClipsTurnedOff.emit();
  void syncStateUpdate("isMultipleClipsOpenEnabled", on);
}

export async function addToHistoryExclusionAppList(app: string) {
  const lines = settings().historyExclusionAppList.split("\n").filter((line) => line.trim() !== "");
  if (lines.includes(app)) return;
  await plainSetters.setHistoryExclusionAppList([...lines, app].join("\n"));
}

async function writeOrRethrow(key: "isNoteIconsEnabled" | "defaultNoteIconType", value: unknown, errorLine: string) {
  try {
    await writeSetting(key, value);
  } catch (error) {
    console.error(errorLine, error);
    throw error;
  }
}

export function setIsNoteIconsEnabled(on: boolean) {
  return writeOrRethrow("isNoteIconsEnabled", on, "Failed to update note icons enabled setting:");
}

export function setDefaultNoteIconType(type: string) {
  return writeOrRethrow("defaultNoteIconType", type, "Failed to update default note icon type setting:");
}
