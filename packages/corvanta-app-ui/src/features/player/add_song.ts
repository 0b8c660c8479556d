// Adding a track: the back end checks the source first; a source that fails
// the check waits for the user's trust in the safety prompt.
import { call } from "../../bridge";
import { invalidateCommand } from "../../state/query_client";
import { playSong } from "./playback";
import { secureAddress, trackTitle, type AudioCheck } from "./playlist";
import { player, playerStore, type AddSongRequest, type Song } from "./player_store";

async function checkAudio(urlOrPath: string): Promise<AudioCheck | null> {
  try {
    const answer: unknown = await call("validate_audio", { urlOrPath });
    const check = typeof answer === "string" ? JSON.parse(answer) : answer;
    return check && typeof check === "object" ? (check as AudioCheck) : null;
  } catch (error) {
    console.error("Failed to check the audio source:", error);
    return null;
  }
}

// A local file as the page may load it: through the local-file scheme, which
// serves only files the check has granted.
const localFileAddress = (path: string) => `asset://localhost/${encodeURIComponent(path)}`;

function songFrom(request: AddSongRequest, source: string, check: AudioCheck | null): Song {
  const checked = check?.src || source;
  const song: Song = {
    id: request.id, sourceType: request.sourceType, isValidated: true,
    title: trackTitle(check, request.name, request.isFile ? source : checked, Boolean(request.isFile)),
    src: request.isFile ? localFileAddress(checked) : checked,
  };
  if (request.isFile) song.path = source;
  return song;
}

export async function addSong(request: AddSongRequest) {
  const existing = player().playerSongs.findIndex((song) => song.id === request.id);
  if (existing >= 0) {
    if (request.play) playSong(existing);
    return;
  }
  const source = request.isFile ? request.songUrl.trim() : secureAddress(request.songUrl);
  const check = await checkAudio(source);
  if (!check?.is_valid && !player().trustedAudioIds.includes(request.id)) {
    playerStore.setState((state) => ({ safetyPrompts: [...state.safetyPrompts.filter((prompt) => prompt.id !== request.id), request] }));
    return;
  }
  const song = songFrom(request, source, check);
  const { playerSongs, currentSongIndex } = player();
  const replaced = playerSongs.findIndex((other) => other.src === song.src);
  const kept = playerSongs.filter((_, index) => index !== replaced);
  const current = replaced >= 0 && replaced < currentSongIndex ? currentSongIndex - 1 : replaced === currentSongIndex ? -1 : currentSongIndex;
  playerStore.setState({ playerSongs: [...kept, song], currentSongIndex: current });
  if (request.play) playSong(kept.length);
}

export function addTrustedAudioId(id: string) {
  playerStore.setState((state) => (state.trustedAudioIds.includes(id) ? state : { trustedAudioIds: [...state.trustedAudioIds, id] }));
}

function closePrompt(request: AddSongRequest) {
  playerStore.setState((state) => ({ safetyPrompts: state.safetyPrompts.filter((prompt) => prompt !== request) }));
}

export async function trustAndPlay(request: AddSongRequest) {
  closePrompt(request);
  addTrustedAudioId(request.id);
  await addSong(request);
}

export function cancelPrompt(request: AddSongRequest) {
  closePrompt(request);
}

// Deletes the entry or clip the refused source came from.
export async function deleteSource(request: AddSongRequest) {
  closePrompt(request);
  try {
    if (request.sourceType === "clip") {
      const { collectionsStore } = await import("../../entities/clips/store");
      const collectionId = collectionsStore.getState().currentCollectionId;
      if (!collectionId) throw new Error("No current collection");
      await call("delete_item_by_id", { itemId: request.id, collectionId });
      void invalidateCommand("get_active_collection_with_clips");
    } else {
      await call("delete_clipboard_history_by_ids", { historyIds: [request.id] });
      void invalidateCommand("get_clipboard_history");
      void invalidateCommand("get_clipboard_history_pinned");
    }
  } catch (error) {
    console.error("Failed to delete the audio source:", error);
  }
}

export async function downloadSong(song: Song | null) {
  const urlOrPath = song?.path || song?.src;
  if (!urlOrPath) return;
  try {
    await call("download_audio", { urlOrPath });
  } catch (error) {
    console.error("Failed to download the track:", error);
  }
}
