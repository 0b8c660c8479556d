// Sizes of a group of resizable panels, in percent of the group, remembered
// in local storage under "PanelGroup:sizes:" and the group's name.
export const PANEL_SIZES_PREFIX = "PanelGroup:sizes:";

export interface PanelLimits {
  // Percent; panels without one share what the others leave.
  defaultSize?: number;
  minSize: number;
  maxSize?: number;
}

const maxOf = (panel: PanelLimits) => panel.maxSize ?? 100;
const clamp = (value: number, panel: PanelLimits) => Math.min(maxOf(panel), Math.max(panel.minSize, value));

// Pulls each size into its limits, then makes the whole 100 by giving the
// difference to the panels that still have room, last first.
export function normaliseSizes(sizes: number[], panels: PanelLimits[]): number[] {
  const out = panels.map((panel, at) => clamp(Number.isFinite(sizes[at]) ? sizes[at] : panel.minSize, panel));
  let rest = 100 - out.reduce((sum, size) => sum + size, 0);
  for (let at = out.length - 1; at >= 0 && Math.abs(rest) > 1e-9; at -= 1) {
    const next = clamp(out[at] + rest, panels[at]);
    rest -= next - out[at];
    out[at] = next;
  }
  return out;
}

export function defaultSizes(panels: PanelLimits[]): number[] {
  const given = panels.reduce((sum, panel) => sum + (panel.defaultSize ?? 0), 0);
  const open = panels.filter((panel) => panel.defaultSize === undefined).length;
  // Defaults that overshoot (two boards of 50 beside a third) are scaled down.
  const scale = open === 0 ? 100 / (given || 1) : Math.min(1, 100 / (given || 1));
  const share = open === 0 ? 0 : Math.max(0, 100 - given * scale) / open;
  return normaliseSizes(panels.map((panel) => (panel.defaultSize === undefined ? share : panel.defaultSize * scale)), panels);
}

// The stored sizes when they fit these panels, else the defaults.
export function readSizes(name: string, panels: PanelLimits[], storage: Storage = localStorage): number[] {
  try {
    const stored: unknown = JSON.parse(storage.getItem(PANEL_SIZES_PREFIX + name) ?? "null");
    if (Array.isArray(stored) && stored.length === panels.length && stored.every((size) => typeof size === "number" && Number.isFinite(size))) {
      return normaliseSizes(stored, panels);
    }
  } catch { /* unreadable: the defaults */ }
  return defaultSizes(panels);
}

export function writeSizes(name: string, sizes: number[], storage: Storage = localStorage) {
  try { storage.setItem(PANEL_SIZES_PREFIX + name, JSON.stringify(sizes.map((size) => Math.round(size * 100) / 100))); } catch { /* storage full or off */ }
}

// Moves the divider after panel `at` by `delta` percent, as far as both
// neighbours' limits allow.
export function moveDivider(sizes: number[], panels: PanelLimits[], at: number, delta: number): number[] {
  const left = panels[at];
  const right = panels[at + 1];
  if (!left || !right) return sizes;
  const low = Math.max(left.minSize - sizes[at], sizes[at + 1] - maxOf(right));
  const high = Math.min(maxOf(left) - sizes[at], sizes[at + 1] - right.minSize);
  const step = Math.min(high, Math.max(low, delta));
  const out = [...sizes];
  out[at] += step;
  out[at + 1] -= step;
  return out;
}
