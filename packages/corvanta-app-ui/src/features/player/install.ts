// Puts the player into the page: the title bars' button and submenu, the
// frame's audio element, the shortcuts, and the stop when the other window
// starts playing. The screens behind the button and the menu load lazily.
import { createElement, lazy, Suspense } from "react";
import { listenToPages, type PageMessage } from "../../state/page_messages";
import { pageKind } from "../../bridge/page_kind";
import { addBarSlots } from "../../components/bar_slots";
import { player } from "./player_store";
import { frameAudio } from "../../state/page_subscriptions";

// Kept beside the playback module so that the page's first load stays small.
export const AUDIO_PLAYER_EVENT = "audio-player";

declare module "../../bridge/events" {
  interface PageEventMap {
    "audio-player": PageMessage<{ command: "Playing" }>;
  }
}
const ui = () => import("./player_ui");

const PlayerButton = lazy(() => ui().then((module) => ({ default: module.PlayerButton })));
const PlayerMenu = lazy(() => ui().then((module) => ({ default: module.PlayerMenu })));
const PlayerAudio = lazy(() => ui().then((module) => ({ default: module.PlayerAudio })));

const suspended = (node: React.ReactNode) => createElement(Suspense, { fallback: null }, node);

// The other window started playing: this one stops.
export async function onPlayerMessage(payload: unknown) {
  if ((payload as { command?: unknown } | null)?.command === "Playing") (await ui()).stopPlaying();
}

export function installPlayer() {
  const kind = pageKind();
  if (kind === "quickpaste") return;
  addBarSlots(kind, {
    playerButton: suspended(createElement(PlayerButton, { wide: kind === "main" })),
    audioPlayerMenu: suspended(createElement(PlayerMenu)),
    player: {
      hasTracks: () => player().playerSongs.length > 0,
      playPause: () => void ui().then((module) => module.togglePlayPause()),
      next: () => void ui().then((module) => module.handleNext()),
      previous: () => void ui().then((module) => module.handlePrev()),
    },
  });
  frameAudio.fill(() => suspended(createElement(PlayerAudio)));
  void listenToPages(kind, AUDIO_PLAYER_EVENT, (payload) => void onPlayerMessage(payload)).catch((error: unknown) => console.error("Failed to listen to the player:", error));
}
