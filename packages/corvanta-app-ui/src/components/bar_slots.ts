import { useSyncExternalStore, type ReactNode } from "react";
import { subscription } from "../state/subscription";

// What the keyboard shortcuts need of the audio player.
export interface PlayerControls {
  hasTracks: () => boolean;
  playPause: () => void;
  next: () => void;
  previous: () => void;
}

// Places in the main bar that later screens fill: the global search field,
// the audio player's button and submenu, the update menu (shown instead of
// the help menu while an update is available), and the help menu's tour and
// update entries.
export interface TitleBarSlots {
  searchField?: ReactNode;
  playerButton?: ReactNode;
  audioPlayerMenu?: ReactNode;
  updateMenu?: ReactNode; // shown only while an update is offered
  helpTours?: ReactNode;
  helpUpdateEntry?: ReactNode;
  player?: PlayerControls;
  // Mod+K and "/" in the main window.
  openSearch?: () => void;
}

export type BarKind = "main" | "history";

// What the screens put into one bar: any number of them add their pieces, in
// any order (a later piece wins a place); the bar re-renders on each change.
function barContents() {
  let parts: readonly TitleBarSlots[] = [];
  let merged: TitleBarSlots = {};
  const changed = subscription();
  const set = (next: readonly TitleBarSlots[]) => {
    parts = next;
    merged = Object.assign({}, ...parts) as TitleBarSlots;
    changed.emit();
  };
  return {
    add(part: TitleBarSlots): () => void {
      set([...parts, part]);
      return () => set(parts.filter((added) => added !== part));
    },
    get: () => merged,
    subscribe: (listener: () => void) => changed.subscribe(listener),
  };
}

const bars = { main: barContents(), history: barContents() };

// Adds a screen's pieces to a bar; answers the function that takes them out.
export function addBarSlots(bar: BarKind, slots: TitleBarSlots): () => void {
  return bars[bar].add(slots);
}

export function useBarSlots(bar: BarKind): TitleBarSlots {
  const contents = bars[bar];
  return useSyncExternalStore(contents.subscribe, contents.get, contents.get);
}
