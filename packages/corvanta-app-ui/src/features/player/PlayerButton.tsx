// The title bar's player button (only with tracks): the play state and the
// elapsed time, or the number of tracks; it opens the popover.
import { lazy, Suspense, useCallback, useState } from "react";
import { Music, Pause, Play } from "lucide-react";
import { useTranslation } from "react-i18next";
import { formatTime } from "./playlist";
import { usePlayer } from "./player_store";

const PlayerPopover = lazy(() => import("./PlayerPopover"));

export function PlayerButton({ wide }: { wide: boolean }) {
  const count = usePlayer((state) => state.playerSongs.length);
  const isPlaying = usePlayer((state) => state.isPlaying);
  const hasCurrent = usePlayer((state) => state.currentSongIndex >= 0);
  const elapsed = usePlayer((state) => formatTime(state.currentProgress));
  const [open, setOpen] = useState(false);
  const close = useCallback(() => setOpen(false), []);
  const { t } = useTranslation("navbar");
  if (count === 0) return null;
  const label = t("Audio Player", { defaultValue: "Audio Player" });
  return (
    <>
      <button type="button" data-player-button data-bar-control aria-label={label} title={label} aria-expanded={open}
        onClick={() => setOpen(!open)}
        className={`flex h-8 items-center gap-1 rounded px-2 text-xs hover:bg-slate-300/60 dark:hover:bg-slate-700 ${open ? "bg-slate-300/60 dark:bg-slate-700" : ""}`}>
        <Music size={13} />
        {isPlaying ? <Play size={12} /> : <Pause size={12} />}
        {isPlaying || hasCurrent
          ? <span data-testid="player-elapsed" className={`tabular-nums ${isPlaying ? "" : "opacity-50"}`}>{elapsed}</span>
          : <span data-testid="player-count" className="rounded bg-slate-300 px-1 text-[10px] dark:bg-slate-600">{count}</span>}
      </button>
      {open && <Suspense fallback={null}><PlayerPopover wide={wide} onClose={close} /></Suspense>}
    </>
  );
}

export default PlayerButton;
