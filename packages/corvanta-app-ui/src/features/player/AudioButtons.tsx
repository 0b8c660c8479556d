// The player's controls inside history entries and clip cards: play or pause
// the track, and (for history entries) put it on the list or take it off.
import { ListMinus, ListPlus, Pause, Play, Square } from "lucide-react";
import { addSong } from "./add_song";
import { pauseSong, removeSong } from "./playback";
import { usePlayer, type SourceType } from "./player_store";
import { plainText, useTextLanguage } from "../../i18n/plain_text";

interface Source {
  id: string;
  sourceType: SourceType;
  songUrl: string;
  isFile?: boolean;
  name?: string;
}

function useTrack(id: string, sourceType: SourceType) {
  const index = usePlayer((state) => state.playerSongs.findIndex((song) => song.id === id && song.sourceType === sourceType));
  const isCurrent = usePlayer((state) => index >= 0 && state.currentSongIndex === index);
  const isPlaying = usePlayer((state) => state.isPlaying) && isCurrent;
  return { index, isCurrent, isPlaying };
}

const stop = (event: React.SyntheticEvent) => event.stopPropagation();

export function PlayPauseButton({ source }: { source: Source }) {
  const { isPlaying } = useTrack(source.id, source.sourceType);
  const label = isPlaying ? "Pause" : "Play";
  return (
    <button type="button" data-testid="audio-play" aria-label={label} title={label} onDoubleClick={stop}
      onClick={(event) => { stop(event); if (isPlaying) pauseSong(); else void addSong({ ...source, play: true }); }}
      className="inline-flex h-5 w-5 items-center justify-center rounded hover:bg-slate-200 dark:hover:bg-slate-700">
      {isPlaying ? <Pause size={12} /> : <Play size={12} />}
    </button>
  );
}

export function HistoryAudioButtons({ historyId, url }: { historyId: string; url: string }) {
  useTextLanguage();
  const source: Source = { id: historyId, sourceType: "history", songUrl: url };
  const { index, isCurrent } = useTrack(historyId, "history");
  const listed = index >= 0;
  const label = listed ? plainText("navbar", "Remove from Player") : plainText("navbar", "Add to Player");
  return (
    <span className="relative inline-flex items-center gap-1 align-middle">
      <PlayPauseButton source={source} />
      <button type="button" data-testid="audio-list" aria-label={label} title={label} onDoubleClick={stop}
        onClick={(event) => { stop(event); if (listed) removeSong(index); else void addSong(source); }}
        className="inline-flex h-5 w-5 items-center justify-center rounded hover:bg-slate-200 dark:hover:bg-slate-700">
        {listed ? <ListMinus size={12} /> : <ListPlus size={12} />}
      </button>
      {isCurrent && <Square size={8} className="text-sky-600" aria-label={plainText("navbar", "Current track")} fill="currentColor" />}
    </span>
  );
}
