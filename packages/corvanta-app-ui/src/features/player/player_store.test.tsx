import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../i18n/service";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { listenToPages } from "../../state/page_messages";
import { attachAudio } from "./audio_element";
import { addSong, trustAndPlay } from "./add_song";
import { handleNext, playSong, setRepeat, setSongList, togglePlayPause } from "./playback";
import { initialPlayerState, player, PLAYER_STORE_KEY, playerStore } from "./player_store";
import { AUDIO_PLAYER_EVENT, onPlayerMessage } from "./install";
import { SafetyPrompt } from "./SafetyPrompt";

let backend: FakeBackend;

// The media element as far as the player uses it.
function fakeAudio() {
  const audio = {
    src: "", currentTime: 0, volume: 1, paused: true, plays: 0, dataset: {} as Record<string, string>,
    play: vi.fn(async () => { audio.paused = false; audio.plays += 1; }),
    pause: vi.fn(() => { audio.paused = true; }),
    removeAttribute: vi.fn(() => { audio.src = ""; }),
    load: vi.fn(),
  };
  return audio;
}

function valid(title: string | null = null) {
  return ({ urlOrPath }: Record<string, unknown>) => ({ is_valid: true, src: urlOrPath, title, artist: null });
}

beforeAll(async () => { await startTextService("en"); });

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  playerStore.setState(initialPlayerState());
  attachAudio(null);
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
  attachAudio(null);
});

describe("adding a track", () => {
  it("checks the address over https, keeps one track per id and replaces one with the same source", async () => {
    backend.on("validate_audio", valid("Tune"));
    await addSong({ id: "h1", sourceType: "history", songUrl: "http://x.org/a.mp3" });
    await addSong({ id: "h1", sourceType: "history", songUrl: "http://x.org/a.mp3" });
    expect(backend.argsOf("validate_audio")).toEqual([{ urlOrPath: "https://x.org/a.mp3" }]);
    await addSong({ id: "c9", sourceType: "clip", songUrl: "x.org/a.mp3" });
    expect(player().playerSongs).toEqual([{ id: "c9", sourceType: "clip", title: "Tune", src: "https://x.org/a.mp3", isValidated: true }]);
  });

  it("plays a local file through the local-file scheme and keeps its path", async () => {
    backend.on("validate_audio", valid());
    await addSong({ id: "c1", sourceType: "clip", songUrl: "/music/my_song.mp3", isFile: true });
    expect(player().playerSongs[0]).toMatchObject({ src: "asset://localhost/%2Fmusic%2Fmy_song.mp3", path: "/music/my_song.mp3", title: "My Song" });
  });

  it("holds a source that fails the check (or cannot be checked) until the user trusts it", async () => {
    backend.on("validate_audio", () => ({ is_valid: false, src: "", title: null, artist: null }));
    const request = { id: "h2", sourceType: "history" as const, songUrl: "https://x.org/b.mp3", play: true };
    await addSong(request);
    backend.fail("validate_audio", "offline");
    await addSong({ id: "h3", sourceType: "history", songUrl: "https://x.org/c.mp3" });
    expect(player().playerSongs).toEqual([]);
    expect(player().safetyPrompts.map((prompt) => prompt.id)).toEqual(["h2", "h3"]);
    backend.on("validate_audio", () => ({ is_valid: false, src: "", title: null, artist: null }));
    attachAudio(fakeAudio() as unknown as HTMLAudioElement);
    await trustAndPlay(request);
    expect(player().trustedAudioIds).toEqual(["h2"]);
    expect(player().playerSongs.map((song) => song.src)).toEqual(["https://x.org/b.mp3"]);
    expect(player().currentSongIndex).toBe(0);
    expect(player().safetyPrompts.map((prompt) => prompt.id)).toEqual(["h3"]);
  });

  it("keeps only the playlist, the trusted ids and the volume", async () => {
    backend.on("validate_audio", valid());
    await addSong({ id: "h1", sourceType: "history", songUrl: "https://x.org/a.mp3" });
    playerStore.setState({ isPlaying: true, repeat: "all", trustedAudioIds: ["t"], volume: 0.5 });
    const stored = JSON.parse(localStorage.getItem(PLAYER_STORE_KEY) ?? "{}").state;
    expect(Object.keys(stored).toSorted()).toEqual(["playerSongs", "trustedAudioIds", "volume"]);
  });
});

describe("playing", () => {
  async function playlist(count: number) {
    backend.on("validate_audio", valid());
    for (let i = 0; i < count; i += 1) await addSong({ id: `h${i}`, sourceType: "history", songUrl: `https://x.org/${i}.mp3` });
  }

  it("starts a new source 300 ms later, restarts the same one, and tells the other window", async () => {
    await playlist(2);
    vi.useFakeTimers();
    const audio = fakeAudio();
    playSong(1);
    expect(audio.plays).toBe(0);
    vi.advanceTimersByTime(800); // no element yet: tried again
    attachAudio(audio as unknown as HTMLAudioElement);
    vi.advanceTimersByTime(800);
    expect(audio.src).toBe("https://x.org/1.mp3");
    expect(audio.plays).toBe(0);
    vi.advanceTimersByTime(300);
    expect(audio.plays).toBe(1);
    audio.currentTime = 42;
    playerStore.setState({ isPlaying: true }); // the element's report
    playSong(1);
    expect(audio.currentTime).toBe(0);
    expect(audio.plays).toBe(2);
    vi.useRealTimers();
    await settle();
    const told = { windowLabel: "main", payload: { command: "Playing", askedAt: expect.any(Number) } };
    expect(backend.emitted(AUDIO_PLAYER_EVENT)).toEqual([told, told]);
  });

  it("keeps a start asked for after the other window's, whose message arrives while this one loads", async () => {
    await playlist(2);
    vi.useFakeTimers({ now: 50_000 });
    const audio = fakeAudio();
    attachAudio(audio as unknown as HTMLAudioElement);
    playSong(1);
    // The other window's move to its next track, asked for just before.
    await onPlayerMessage({ command: "Playing", askedAt: 49_900 });
    vi.advanceTimersByTime(300);
    expect(audio.plays).toBe(1);
    expect(player().currentSongIndex).toBe(1);
    // Asked for later there (or by a page that does not tell when): this one stops.
    await onPlayerMessage({ command: "Playing", askedAt: 50_400 });
    expect(player()).toMatchObject({ currentSongIndex: -1, isPlaying: false });
    playSong(0);
    await onPlayerMessage({ command: "Playing" });
    expect(player().currentSongIndex).toBe(-1);
  });

  it("wraps with repeat all and stays at the last track with repeat none", async () => {
    await playlist(3);
    vi.useFakeTimers();
    const audio = fakeAudio();
    attachAudio(audio as unknown as HTMLAudioElement);
    playSong(2);
    setRepeat("none");
    handleNext();
    expect(player().currentSongIndex).toBe(2);
    setRepeat("all");
    handleNext();
    vi.advanceTimersByTime(300);
    expect(player().currentSongIndex).toBe(0);
    expect(audio.src).toBe("https://x.org/0.mp3");
  });

  it("keeps the current track current while the list is reordered", async () => {
    await playlist(5);
    playerStore.setState({ currentSongIndex: 1 });
    setSongList(1, 4);
    expect(player().currentSongIndex).toBe(4);
    expect(player().playerSongs[4].id).toBe("h1");
  });

  it("stops when the other window starts playing, and only then", async () => {
    await playlist(1);
    const audio = fakeAudio();
    attachAudio(audio as unknown as HTMLAudioElement);
    playerStore.setState({ currentSongIndex: 0, isPlaying: true, isReady: true, currentProgress: 12 });
    await listenToPages("main", AUDIO_PLAYER_EVENT, onPlayerMessage);
    backend.deliver(AUDIO_PLAYER_EVENT, { windowLabel: "main", payload: { command: "Playing" } });
    expect(player().isPlaying).toBe(true);
    backend.deliver(AUDIO_PLAYER_EVENT, { windowLabel: "history", payload: { command: "Playing" } });
    await vi.waitFor(() => expect(player().isPlaying).toBe(false), { timeout: 5000 });
    expect(player()).toMatchObject({ currentSongIndex: -1, isPlaying: false, isReady: false, currentProgress: 0, duration: 0 });
    expect(audio.pause).toHaveBeenCalled();
    togglePlayPause(); // with no current track the first one starts
    expect(player().currentSongIndex).toBe(0);
  });
});

describe("the safety prompt", () => {
  it("deletes the history entry only on the second click within 3 seconds", async () => {
    const request = { id: "h7", sourceType: "history" as const, songUrl: "https://x.org/a.mp3" };
    playerStore.setState({ safetyPrompts: [request] });
    vi.useFakeTimers();
    render(<SafetyPrompt request={request} />);
    expect(screen.getByText("Security Alert: MP3 Verification Failed")).toBeTruthy();
    fireEvent.click(screen.getByText("Delete"));
    expect(screen.getByText("Click to Confirm")).toBeTruthy();
    act(() => { vi.advanceTimersByTime(3000); });
    expect(screen.getByText("Delete")).toBeTruthy();
    fireEvent.click(screen.getByText("Delete"));
    fireEvent.click(screen.getByText("Click to Confirm"));
    vi.useRealTimers();
    await settle();
    expect(backend.argsOf("delete_clipboard_history_by_ids")).toEqual([{ historyIds: ["h7"] }]);
    expect(player().safetyPrompts).toEqual([]);
  });
});

describe("a kept local track", () => {
  it("is checked again (which grants the file) before its source is set", async () => {
    const audio = fakeAudio();
    attachAudio(audio as unknown as HTMLAudioElement);
    playerStore.setState({ playerSongs: [{ id: "c1", sourceType: "clip", title: "T", src: "asset://localhost/%2Fm%2Fa.mp3", path: "/m/a.mp3", isValidated: true }] });
    backend.on("validate_audio", valid());
    playSong(0);
    expect(audio.src).toBe("");
    await vi.waitFor(() => expect(audio.src).toBe("asset://localhost/%2Fm%2Fa.mp3"), { timeout: 5000 });
    expect(backend.argsOf("validate_audio")).toEqual([{ urlOrPath: "/m/a.mp3" }]);
  });
});
