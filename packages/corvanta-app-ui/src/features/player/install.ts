// Puts the player into the page: the title bars' button and submenu, the
// frame's audio element, the shortcuts, and the stop when the other window
// starts playing. The screens behind the button and the menu load lazily.
import { createElement, lazy, Suspense } from "react";
import { listenToPages } from "../../app/page_messages";
import { pageKind } from "../../app/page_kind";
import { frameHooks } from "../../components/Frame";
import { titleBarSlots } from "../titlebar/slots";
import { AUDIO_PLAYER_EVENT, handleNext, handlePrev, stopPlaying, togglePlayPause } from "./playback";
import { player } from "./player_store";

const PlayerButton = lazy(() => import("./PlayerButton"));
const PlayerMenu = lazy(() => import("./PlayerMenu"));
const PlayerAudio = lazy(() => import("./PlayerAudio"));

const suspended = (node: React.ReactNode) => createElement(Suspense, { fallback: null }, node);

// The other window started playing: this one stops.
export function onPlayerMessage(payload: unknown) {
  if ((payload as { command?: unknown } | null)?.command === "Playing") stopPlaying();
}

export function installPlayer() {
  const kind = pageKind();
  if (kind === "quickpaste") return;
  titleBarSlots.playerButton = suspended(createElement(PlayerButton, { wide: kind === "main" }));
  titleBarSlots.audioPlayerMenu = suspended(createElement(PlayerMenu));
  titleBarSlots.player = {
    hasTracks: () => player().playerSongs.length > 0,
    playPause: togglePlayPause,
    next: handleNext,
    previous: handlePrev,
  };
  frameHooks.audio = () => suspended(createElement(PlayerAudio));
  void listenToPages(kind, AUDIO_PLAYER_EVENT, onPlayerMessage).catch((error: unknown) => console.error("Failed to listen to the player:", error));
}
