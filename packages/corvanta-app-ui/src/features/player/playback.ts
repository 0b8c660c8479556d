// Starting, stopping and moving through the playlist on the page's audio
// element. Every start tells the other window to stop its own playback, with
// the time the start was asked for: of two starts in the two windows the one
// asked for last plays, even when the other (a move to the next track at the
// end of one, say) is still loading as it arrives.
import { call } from "../../bridge";
import { emitToPages } from "../../state/page_messages";
import { AUDIO_PLAYER_EVENT } from "./install";
import { audioElement, audioSource, setAudioSource } from "./audio_element";
import { indexAfterMove, moveItem, nextIndex, previousIndex, type Repeat } from "./playlist";
import { player, playerStore, type Song } from "./player_store";

export const NO_ELEMENT_RETRY_MS = 800;
export const NEW_SOURCE_DELAY_MS = 300;

let startTimer: ReturnType<typeof setTimeout> | undefined;
let loads = 0;
let askedAt = 0;

function startPlayback(audio: HTMLAudioElement) {
  clearTimeout(startTimer);
  startTimer = undefined;
  void emitToPages(AUDIO_PLAYER_EVENT, { command: "Playing", askedAt });
  audio.play().catch((error: unknown) => {
    console.error("Failed to start playing:", error);
    playerStore.setState({ isPlaying: false });
  });
}

function restart(audio: HTMLAudioElement) {
  audio.currentTime = 0;
  startPlayback(audio);
}

function loadAndPlay(audio: HTMLAudioElement, song: Song) {
  if (!audio.paused) {
    audio.pause();
    audio.currentTime = 0;
    playerStore.setState({ currentProgress: 0, buffered: 0 });
  }
  clearTimeout(startTimer);
  const load = ++loads;
  const begin = (playable: Blob | null = null) => {
    if (load !== loads) return;
    setAudioSource(audio, song.src, playable);
    startTimer = setTimeout(() => startPlayback(audio), NEW_SOURCE_DELAY_MS);
  };
  if (song.path) void readLocalTrack(song).then(begin);
  else begin();
}

// The media engine reads no address of the local-file scheme, so a local
// track plays from memory. The back end forgets which files it granted when
// it restarts: checking the file again grants it again.
async function readLocalTrack(song: Song): Promise<Blob | null> {
  try {
    await call("validate_audio", { urlOrPath: song.path ?? "" });
    const response = await fetch(song.src);
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    return await response.blob();
  } catch (error) {
    console.error("Failed to read the local track:", error);
    return null;
  }
}

export function playSong(index: number) {
  askedAt = Date.now();
  const audio = audioElement();
  if (!audio) {
    setTimeout(() => playSong(index), NO_ELEMENT_RETRY_MS);
    return;
  }
  const { playerSongs, currentSongIndex, isPlaying } = player();
  const song = playerSongs[index];
  if (!song) return;
  playerStore.setState({ isFirstRun: false });
  if (index === currentSongIndex && !isPlaying && audioSource() === song.src) return startPlayback(audio);
  playerStore.setState({ currentSongIndex: index });
  if (audioSource() !== song.src) loadAndPlay(audio, song);
  else restart(audio);
}

export function pauseSong() {
  clearTimeout(startTimer);
  audioElement()?.pause();
  playerStore.setState({ isPlaying: false });
}

export function togglePlayPause() {
  const { isPlaying, currentSongIndex, playerSongs } = player();
  if (isPlaying) return pauseSong();
  if (playerSongs.length === 0) return;
  playSong(currentSongIndex < 0 ? 0 : currentSongIndex);
}

export function stopPlaying() {
  clearTimeout(startTimer);
  loads += 1;
  const audio = audioElement();
  if (audio) {
    audio.pause();
    setAudioSource(audio, "");
  }
  playerStore.setState({ currentSongIndex: -1, currentProgress: 0, duration: 0, buffered: 0, isPlaying: false, isReady: false });
}

// The other window started playing. A start asked for here after that one
// stays: its own message stops the other window.
export function otherWindowPlays(otherAskedAt: number | undefined) {
  if (otherAskedAt !== undefined && otherAskedAt < askedAt) return;
  stopPlaying();
}

function moveTo(index: number | null) {
  if (index === null) return;
  const audio = audioElement();
  if (index === player().currentSongIndex && audio && audioSource()) {
    askedAt = Date.now();
    playerStore.setState({ isFirstRun: false });
    return restart(audio);
  }
  playSong(index);
}

export function handleNext() {
  const { playerSongs, currentSongIndex, repeat } = player();
  moveTo(nextIndex(playerSongs.length, currentSongIndex, repeat));
}

export function handlePrev() {
  const { playerSongs, currentSongIndex, repeat } = player();
  moveTo(previousIndex(playerSongs.length, currentSongIndex, repeat));
}

export function setRepeat(repeat: Repeat) {
  playerStore.setState({ repeat });
}

export function removeSong(index: number) {
  const { playerSongs, currentSongIndex } = player();
  if (!playerSongs[index]) return;
  if (index === currentSongIndex) stopPlaying();
  const current = player().currentSongIndex;
  playerStore.setState({
    playerSongs: playerSongs.filter((_, at) => at !== index),
    currentSongIndex: current > index ? current - 1 : current,
  });
}

export function clearPlayerSongs() {
  stopPlaying();
  playerStore.setState({ playerSongs: [] });
}

// Reordering: the current index follows its track.
export function setSongList(from: number, to: number) {
  const { playerSongs, currentSongIndex } = player();
  if (from === to || !playerSongs[from] || to < 0 || to >= playerSongs.length) return;
  playerStore.setState({ playerSongs: moveItem(playerSongs, from, to), currentSongIndex: indexAfterMove(currentSongIndex, from, to) });
}

export function setVolume(volume: number) {
  const clamped = Math.min(1, Math.max(0, volume));
  const audio = audioElement();
  if (audio) audio.volume = clamped;
  playerStore.setState({ volume: clamped });
}

let seekTimer: ReturnType<typeof setTimeout> | undefined;

export function seekTo(seconds: number) {
  playerStore.setState({ currentProgress: seconds });
  clearTimeout(seekTimer);
  seekTimer = setTimeout(() => {
    const audio = audioElement();
    if (audio && Number.isFinite(seconds)) audio.currentTime = seconds;
  }, 100);
}
