import type { ReactNode } from "react";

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

// The page's slots, filled by the screens that own them as their modules load;
// the bars read them when no slots are passed.
export const titleBarSlots: TitleBarSlots = {};
