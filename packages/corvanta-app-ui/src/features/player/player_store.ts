// The audio player of one page: its playlist (kept in local storage with the
// trusted ids and the volume) and the playback state, which starts fresh.
import { useStore } from "zustand";
import { persist } from "zustand/middleware";
import { createStore } from "zustand/vanilla";
import type { Repeat } from "./playlist";

export type SourceType = "history" | "clip";

export interface Song {
  id: string;
  sourceType: SourceType;
  title: string;
  src: string;
  path?: string;
  isValidated: true;
}

export interface AddSongRequest {
  songUrl: string;
  id: string;
  isFile?: boolean;
  sourceType: SourceType;
  play?: boolean;
  name?: string;
}

export interface PlayerState {
  playerSongs: Song[];
  currentSongIndex: number;
  isPlaying: boolean;
  isReady: boolean;
  isFirstRun: boolean;
  repeat: Repeat;
  trustedAudioIds: string[];
  duration: number;
  currentProgress: number;
  buffered: number;
  volume: number;
  // Requests whose check failed, waiting for the user's answer.
  safetyPrompts: AddSongRequest[];
}

export const PLAYER_STORE_KEY = "player-store";

export function initialPlayerState(): PlayerState {
  return {
    playerSongs: [], currentSongIndex: -1, isPlaying: false, isReady: false, isFirstRun: true, repeat: "none",
    trustedAudioIds: [], duration: 0, currentProgress: 0, buffered: 0, volume: 0.3, safetyPrompts: [],
  };
}

export const playerStore = createStore<PlayerState>()(
  persist(initialPlayerState, {
    name: PLAYER_STORE_KEY,
    partialize: ({ playerSongs, trustedAudioIds, volume }) => ({ playerSongs, trustedAudioIds, volume }),
    merge: (stored, current) => ({ ...current, ...sanePersisted(stored) }),
  }),
);

// Whatever another version or a hand stored: only well-formed values load.
function sanePersisted(stored: unknown): Partial<PlayerState> {
  if (!stored || typeof stored !== "object") return {};
  const { playerSongs, trustedAudioIds, volume } = stored as Record<string, unknown>;
  const out: Partial<PlayerState> = {};
  if (Array.isArray(playerSongs))
    out.playerSongs = playerSongs.filter((song): song is Song => Boolean(song) && typeof song.id === "string" && typeof song.src === "string");
  if (Array.isArray(trustedAudioIds)) out.trustedAudioIds = trustedAudioIds.filter((id): id is string => typeof id === "string");
  if (typeof volume === "number" && volume >= 0 && volume <= 1) out.volume = volume;
  return out;
}

export const player = () => playerStore.getState();
export const usePlayer = <T,>(selector: (state: PlayerState) => T): T => useStore(playerStore, selector);

export function getCurrentSong(): Song | null {
  const { playerSongs, currentSongIndex } = player();
  return playerSongs[currentSongIndex] ?? null;
}

export function isSongWithIdAndTypePlaying(id: string, sourceType: SourceType): boolean {
  const song = getCurrentSong();
  return Boolean(song && player().isPlaying && song.id === id && song.sourceType === sourceType);
}
