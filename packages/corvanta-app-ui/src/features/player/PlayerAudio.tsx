// The page's hidden audio element (mounted while the playlist holds tracks)
// and the safety prompts of sources that failed the check.
import { useCallback } from "react";
import { attachAudio } from "./audio_element";
import { handleNext } from "./playback";
import { bufferedEnd } from "./playlist";
import { player, playerStore, usePlayer } from "./player_store";
import { SafetyPrompt } from "./SafetyPrompt";

function AudioElement() {
  const attach = useCallback((audio: HTMLAudioElement | null) => {
    attachAudio(audio);
    if (audio) audio.volume = player().volume;
  }, []);
  const set = playerStore.setState;
  return (
    <audio ref={attach} preload="metadata" hidden data-testid="player-audio"
      onLoadStart={() => set({ isReady: false })}
      onDurationChange={(event) => set({ duration: Number.isFinite(event.currentTarget.duration) ? event.currentTarget.duration : 0 })}
      onPause={() => set({ isPlaying: false })}
      onPlaying={() => set({ isPlaying: true })}
      onEnded={() => handleNext()}
      onCanPlay={(event) => {
        event.currentTarget.volume = player().volume;
        set({ isReady: true });
      }}
      onTimeUpdate={(event) => set({ currentProgress: event.currentTarget.currentTime })}
      onProgress={(event) => set({ buffered: bufferedEnd(event.currentTarget.buffered, event.currentTarget.currentTime) })}
      onVolumeChange={(event) => set({ volume: event.currentTarget.volume })} />
  );
}

export function PlayerAudio() {
  const hasTracks = usePlayer((state) => state.playerSongs.length > 0);
  const prompt = usePlayer((state) => state.safetyPrompts[0]);
  return (
    <>
      {hasTracks && <AudioElement />}
      {prompt && <SafetyPrompt key={prompt.id} request={prompt} />}
    </>
  );
}

export default PlayerAudio;
