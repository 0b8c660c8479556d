// The "Audio Player" submenu of the main window's "View" menu and the history
// window's menu.
import { downloadSong } from "./add_song";
import { clearPlayerSongs, handleNext, handlePrev, removeSong, setRepeat, togglePlayPause } from "./playback";
import { nextRepeat } from "./playlist";
import { player, usePlayer } from "./player_store";
import { Badge, Item, PlainItem, Sub } from "../../components/MenuKit";

const REPEAT_LABEL = { none: "Repeat off", one: "Repeat 1", all: "Repeat all" } as const;

export function PlayerMenu() {
  const count = usePlayer((state) => state.playerSongs.length);
  const current = usePlayer((state) => state.playerSongs[state.currentSongIndex] ?? null);
  const isPlaying = usePlayer((state) => state.isPlaying);
  const repeat = usePlayer((state) => state.repeat);
  if (count === 0) return null;
  return (
    <Sub label="Audio Player" badge={<Badge>{count}</Badge>}>
      {current && <PlainItem disabled className="line-clamp-2 max-w-72 px-2 py-1 text-xs text-slate-500">{current.title}</PlainItem>}
      <Item label={isPlaying ? "Pause Playing" : "Play"} hint="CTRL+P" onSelect={togglePlayPause} />
      <Item label="Next Track" hint="CTRL+]" onSelect={handleNext} />
      <Item label="Previous Track" hint="CTRL+[" onSelect={handlePrev} />
      <Item label={REPEAT_LABEL[repeat]} onSelect={() => setRepeat(nextRepeat(repeat))} />
      <Sub label="Clear Tracks">
        {current && <Item label="Remove current track" onSelect={() => removeSong(player().currentSongIndex)} />}
        <Item label="Remove all tracks" onSelect={clearPlayerSongs} />
      </Sub>
      {current && <Item label="Download mp3" onSelect={() => void downloadSong(current)} />}
    </Sub>
  );
}

export default PlayerMenu;
