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
    // askedAt: when the start was asked for (ms since the epoch).
    "audio-player": PageMessage<{ command: "Playing"; askedAt?: number }>;
  }
}
const ui = () => import("./player_ui");

const PlayerButton = lazy(() => ui().then((module) => ({ default: module.PlayerButton })));
const PlayerMenu = lazy(() => ui().then((module) => ({ default: module.PlayerMenu })));
const PlayerAudio = lazy(() => ui().then((module) => ({ default: module.PlayerAudio })));

const suspended = (node: React.ReactNode) => createElement(Suspense, { fallback: null }, node);

// The other window started playing: this one stops, unless its own start was
// asked for later.
export async function onPlayerMessage(payload: unknown) {
  const message = payload as { command?: unknown; askedAt?: unknown } | null;
  if (message?.command !== "Playing") return;
  (await ui()).otherWindowPlays(typeof message.askedAt === "number" ? message.askedAt : undefined);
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
