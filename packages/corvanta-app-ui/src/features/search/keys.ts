// The search panel's keys as a pure step: what a key does to the shown group
// and the selection, and whether it runs the selection or closes the panel.
import { GROUPS, type Group } from "./matching";

export interface Selection {
  group: Group;
  // Index in the shown group's list, null when nothing is selected.
  selected: number | null;
}

export interface KeyInput {
  key: string;
  shift?: boolean;
  alt?: boolean;
}

export type KeyEffect = "none" | "run" | "close";

export interface KeyStep {
  // The key was the panel's: the page must not see it.
  handled: boolean;
  next: Selection;
  effect: KeyEffect;
}

const SWALLOWED = new Set(["PageUp", "PageDown", "Home"]);

function moved(selected: number | null, length: number, step: 1 | -1): number | null {
  if (length === 0) return null;
  if (selected === null) return step === 1 ? 0 : length - 1;
  return (selected + step + length) % length;
}

// The next or previous group with results, wrapping; the same one when no
// other has any.
function switched(group: Group, lengths: Record<Group, number>, step: 1 | -1): Group {
  const at = GROUPS.indexOf(group);
  for (let offset = 1; offset < GROUPS.length; offset++) {
    const candidate = GROUPS[(at + step * offset + GROUPS.length) % GROUPS.length];
    if (lengths[candidate] > 0) return candidate;
  }
  return group;
}

export function searchKey(input: KeyInput, state: Selection, lengths: Record<Group, number>): KeyStep {
  const step = (next: Selection, effect: KeyEffect = "none"): KeyStep => ({ handled: true, next, effect });
  const length = lengths[state.group];
  switch (input.key) {
    case "ArrowDown":
      if (input.alt) return step(state);
      return step({ ...state, selected: moved(state.selected, length, 1) });
    case "ArrowUp":
      return step({ ...state, selected: moved(state.selected, length, -1) });
    case "Tab": {
      const group = switched(state.group, lengths, input.shift ? -1 : 1);
      return step(group === state.group ? state : { group, selected: null });
    }
    case "Enter":
      return step(state, state.selected === null ? "none" : "run");
    case "Escape":
      return step(state, "close");
    default:
      return SWALLOWED.has(input.key) ? step(state) : { handled: false, next: state, effect: "none" };
  }
}
