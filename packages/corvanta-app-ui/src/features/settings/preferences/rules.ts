// The plain rules of the preferences screen.
import type { GlobalTemplate } from "../../../state/settings";

export const HOVER_DELAYS_MS = [300, 500, 800, 1000, 1500, 2000, 2500, 3000, 3500, 5000];
export const NOTE_SIZES = [
  { name: "Small", width: 220, height: 120 }, { name: "Medium", width: 320, height: 160 }, { name: "Large", width: 420, height: 220 },
] as const;
export const DELETE_CHOICES = [
  ["ask", "Ask, and confirm with a second click"], ["askSafely", "Ask, and ignore double clicks"], ["doNotAsk", "Delete history items without asking"],
] as const;

export function delayLabel(ms: number): string {
  const seconds = ms / 1000;
  const shown = Number.isInteger(seconds) ? String(seconds) : seconds.toFixed(1);
  return `${shown} ${seconds === 1 ? "second" : "seconds"}`;
}

// A typed dimension pulled into its range (on leaving the field).
export function clampDimension(value: number, min: number, max: number): number {
  if (!Number.isFinite(value)) return min;
  return Math.min(max, Math.max(min, Math.round(value)));
}

const BOARD_GROUP = /^PanelGroup:sizes:.*-panel-group-\d+$/;

export function isBoardSizeKey(key: string): boolean {
  return key === "PanelGroup:sizes:ClipsDashboard" || BOARD_GROUP.test(key);
}

// Removes the remembered board sizes; answers how many were removed.
export function resetBoardSizes(storage: Storage = localStorage): number {
  const keys = Array.from({ length: storage.length }, (_, at) => storage.key(at)).filter((key): key is string => key !== null && isBoardSizeKey(key));
  for (const key of keys) storage.removeItem(key);
  return keys.length;
}

export function templateNameExists(templates: readonly GlobalTemplate[], name: string): boolean {
  const wanted = name.trim().toLowerCase();
  return templates.some((template) => template.name.trim().toLowerCase() === wanted);
}

export type TrayKey = "isDoubleClickTrayToOpenEnabledOnWindows" | "isLeftClickTrayToOpenEnabledOnWindows" | "isLeftClickTrayDisabledOnWindows";

// The writes one tray row makes, in order: the double-click and left-click
// toggles never stay on together, the one turned off goes first.
export function trayWrites(key: TrayKey, on: boolean, current: Record<TrayKey, boolean>): Array<[TrayKey, boolean]> {
  const rival: Partial<Record<TrayKey, TrayKey>> = {
    isDoubleClickTrayToOpenEnabledOnWindows: "isLeftClickTrayToOpenEnabledOnWindows",
    isLeftClickTrayToOpenEnabledOnWindows: "isDoubleClickTrayToOpenEnabledOnWindows",
  };
  const other = rival[key];
  return on && other && current[other] ? [[other, false], [key, true]] : [[key, on]];
}
