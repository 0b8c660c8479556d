// The player's popover: the playlist (click plays, hold-and-drag or
// Alt+Up/Down reorders) and the controls under it.
import { useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import {
  Download, Loader2, Pause, Play, Repeat, Repeat1, SkipBack, SkipForward, Trash2, Volume2, VolumeX, X,
} from "lucide-react";
import { downloadSong } from "./add_song";
import { clearPlayerSongs, handleNext, handlePrev, playSong, removeSong, seekTo, setRepeat, setSongList, setVolume, togglePlayPause } from "./playback";
import { formatTime, nextIndex, nextRepeat, previousIndex } from "./playlist";
import { getCurrentSong, usePlayer } from "./player_store";
import { createRowDrag } from "./reorder";

const ICON_BUTTON = "flex h-7 w-7 items-center justify-center rounded hover:bg-slate-200 disabled:opacity-40 dark:hover:bg-slate-700";
const REPEAT_LABEL = { none: "Repeat off", one: "Repeat 1", all: "Repeat all" } as const;

function useLabel() {
  const { t } = useTranslation("navbar");
  return (text: string) => t(text, { defaultValue: text });
}

function ClearTracks() {
  const [asking, setAsking] = useState(false);
  const label = useLabel();
  if (!asking)
    return <button type="button" className="flex items-center gap-1 rounded px-2 py-0.5 text-xs hover:bg-slate-200 dark:hover:bg-slate-700" onClick={() => setAsking(true)}><Trash2 size={12} />{label("Clear Tracks")}</button>;
  return (
    <span className="flex gap-1 text-xs">
      <button type="button" className="rounded bg-red-600 px-2 py-0.5 text-white" onClick={() => { setAsking(false); clearPlayerSongs(); }}>{label("Remove all tracks")}</button>
      <button type="button" className="rounded px-2 py-0.5 hover:bg-slate-200 dark:hover:bg-slate-700" onClick={() => setAsking(false)}>{label("Cancel")}</button>
    </span>
  );
}

function TrackRow({ index, picked, drag }: { index: number; picked: boolean; drag: ReturnType<typeof createRowDrag> }) {
  const song = usePlayer((state) => state.playerSongs[index]);
  const isCurrent = usePlayer((state) => state.currentSongIndex === index);
  const isPlaying = usePlayer((state) => state.isPlaying);
  const progress = usePlayer((state) => (state.currentSongIndex === index ? state.currentProgress : 0));
  const label = useLabel();
  const row = useRef<HTMLLIElement>(null);
  useEffect(() => { if (isCurrent && index > 5) row.current?.scrollIntoView({ block: "nearest" }); }, [isCurrent, index]);
  if (!song) return null;
  const marker = isCurrent ? (isPlaying ? <Play size={12} /> : <Pause size={12} />) : <span>{index + 1}</span>;
  return (
    <li ref={row} data-track-index={index} data-current={isCurrent || undefined} tabIndex={0}
      className={`group flex cursor-pointer items-center gap-2 rounded px-2 py-1 ${isCurrent ? "bg-sky-100 dark:bg-sky-900/40" : "hover:bg-slate-100 dark:hover:bg-slate-700/60"} ${picked ? "opacity-60 ring-1 ring-sky-500" : ""}`}
      onPointerDown={(event) => event.button === 0 && drag.press(index, event.clientX, event.clientY)}
      onClick={() => playSong(index)}
      onKeyDown={(event) => {
        if (event.key === "Enter") playSong(index);
        if (event.altKey && (event.key === "ArrowUp" || event.key === "ArrowDown")) {
          event.preventDefault();
          event.stopPropagation();
          setSongList(index, index + (event.key === "ArrowUp" ? -1 : 1));
        }
      }}>
      <span className="flex w-6 justify-center text-xs text-slate-500">{marker}</span>
      <span className="line-clamp-2 flex-1 text-sm break-words" title={song.title}>{song.title}</span>
      <button type="button" aria-label={label("Remove")} title={label("Remove")} className="relative flex h-6 min-w-10 items-center justify-center rounded text-xs hover:bg-slate-200 dark:hover:bg-slate-600"
        onPointerDown={(event) => event.stopPropagation()}
        onClick={(event) => { event.stopPropagation(); removeSong(index); }}>
        {isCurrent ? <><span className="group-hover:hidden">{formatTime(progress)}</span><X size={12} className="hidden group-hover:block" /></> : <X size={12} />}
      </button>
    </li>
  );
}

function Playlist() {
  const count = usePlayer((state) => state.playerSongs.length);
  const [picked, setPicked] = useState<number | null>(null);
  const drag = useMemo(() => createRowDrag(setPicked, setSongList), []);
  useEffect(() => drag.cancel, [drag]);
  const overIndex = (x: number, y: number) => {
    const element = document.elementFromPoint(x, y)?.closest("[data-track-index]");
    return element ? Number(element.getAttribute("data-track-index")) : null;
  };
  return (
    <ul data-testid="player-playlist" className="max-h-[400px] overflow-y-auto py-1" onPointerMove={(event) => drag.move(event.clientX, event.clientY, overIndex(event.clientX, event.clientY))}
      onPointerUp={() => drag.release()} onPointerLeave={() => picked === null && drag.cancel()}
      onClickCapture={(event) => { if (picked !== null) event.stopPropagation(); }}>
      {Array.from({ length: count }, (_, index) => <TrackRow key={index} index={index} picked={picked === index} drag={drag} />)}
    </ul>
  );
}

function Controls({ wide }: { wide: boolean }) {
  const state = usePlayer((s) => s);
  const label = useLabel();
  const hasCurrent = state.currentSongIndex >= 0;
  const length = state.playerSongs.length;
  const noPrevious = previousIndex(length, state.currentSongIndex, state.repeat) === null;
  const noNext = nextIndex(length, state.currentSongIndex, state.repeat) === null;
  const loading = hasCurrent && !state.isReady && !state.isFirstRun;
  return (
    <div className="border-t border-slate-200 pt-2 dark:border-slate-700">
      <div className="flex items-center gap-2">
        <input type="range" aria-label={label("Seek")} className="flex-1" min={0} max={state.duration || 0} step={0.1} value={state.currentProgress}
          disabled={!hasCurrent} onChange={(event) => seekTo(Number(event.target.value))} />
        {wide && <span data-testid="player-time" className="text-xs tabular-nums">{formatTime(state.currentProgress)} / {formatTime(state.duration)}</span>}
      </div>
      <div className="mt-1 flex items-center gap-1">
        <button type="button" className={ICON_BUTTON} aria-label={label(REPEAT_LABEL[state.repeat])} title={label(REPEAT_LABEL[state.repeat])}
          data-repeat={state.repeat} onClick={() => setRepeat(nextRepeat(state.repeat))}>
          {state.repeat === "one" ? <Repeat1 size={15} /> : <Repeat size={15} className={state.repeat === "none" ? "opacity-50" : "text-sky-600"} />}
        </button>
        <button type="button" className={ICON_BUTTON} aria-label={label("Previous Track")} disabled={noPrevious} onClick={handlePrev}><SkipBack size={15} /></button>
        <button type="button" className={ICON_BUTTON} aria-label={label(state.isPlaying ? "Pause Playing" : "Play")} onClick={togglePlayPause}>
          {loading ? <Loader2 size={15} className="animate-spin" /> : state.isPlaying ? <Pause size={15} /> : <Play size={15} />}
        </button>
        <button type="button" className={ICON_BUTTON} aria-label={label("Next Track")} disabled={noNext} onClick={handleNext}><SkipForward size={15} /></button>
        <button type="button" className={ICON_BUTTON} aria-label={label(state.volume === 0 ? "Unmute" : "Mute")} onClick={() => setVolume(state.volume === 0 ? 1 : 0)}>
          {state.volume === 0 ? <VolumeX size={15} /> : <Volume2 size={15} />}
        </button>
        {wide && <input type="range" aria-label={label("Volume")} className="w-24" min={0} max={1} step={0.05} value={state.volume}
          onChange={(event) => setVolume(Number(event.target.value))} />}
        <span className="flex-1" />
        <button type="button" className={ICON_BUTTON} aria-label={label("Download mp3")} disabled={!hasCurrent} onClick={() => void downloadSong(getCurrentSong())}><Download size={15} /></button>
      </div>
    </div>
  );
}

// Space plays or pauses, Up and Down move through the list while it is open.
function usePopoverKeys() {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const target = event.target as HTMLElement | null;
      if (target?.tagName === "INPUT" && (target as HTMLInputElement).type !== "range") return;
      const action = { " ": togglePlayPause, ArrowUp: handlePrev, ArrowDown: handleNext }[event.key];
      if (!action || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      action();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);
}

export function PlayerPopover({ wide, onClose }: { wide: boolean; onClose: () => void }) {
  const box = useRef<HTMLDivElement>(null);
  const label = useLabel();
  usePopoverKeys();
  useEffect(() => {
    const away = (event: PointerEvent) => {
      const target = event.target as Element | null;
      if (!box.current?.contains(target) && !target?.closest("[data-player-button]")) onClose();
    };
    const escape = (event: KeyboardEvent) => { if (event.key === "Escape") { event.stopPropagation(); onClose(); } };
    window.addEventListener("pointerdown", away);
    window.addEventListener("keydown", escape, true);
    return () => { window.removeEventListener("pointerdown", away); window.removeEventListener("keydown", escape, true); };
  }, [onClose]);
  return (
    <div ref={box} role="dialog" aria-label={label("Audio Player")} data-testid="player-popover" style={{ width: wide ? 510 : 310 }}
      className="fixed top-[44px] right-2 z-50 max-w-[96vw] rounded-lg border border-slate-200 bg-white p-2 text-slate-800 shadow-xl dark:border-slate-700 dark:bg-slate-800 dark:text-slate-100">
      <div className="flex items-center justify-between px-1"><span className="text-xs font-semibold">{label("Audio Player")}</span><ClearTracks /></div>
      <Playlist />
      <Controls wide={wide} />
    </div>
  );
}

export default PlayerPopover;
