// The settings column's remembered width.
export const SETTINGS_COLUMN_KEY = "app-main-panel-settings";
const MIN = 290;
const MAX = 360;

export function clampColumn(width: number): number {
  return Math.min(MAX, Math.max(MIN, Math.round(width)));
}

export function readColumn(): number {
  const stored = Number(localStorage.getItem(SETTINGS_COLUMN_KEY));
  return Number.isFinite(stored) && stored > 0 ? clampColumn(stored) : MIN;
}
