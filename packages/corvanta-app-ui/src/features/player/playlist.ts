// The player's pure rules: moving through the list, reordering, titles and
// the shown times.

export type Repeat = "none" | "one" | "all";
export const REPEAT_ORDER: readonly Repeat[] = ["none", "one", "all"];

// The index that "next" moves to; the same index restarts the track, null
// does nothing.
export function nextIndex(length: number, current: number, repeat: Repeat): number | null {
  if (length === 0) return null;
  if (current < 0) return 0;
  if (repeat === "one") return current;
  if (current < length - 1) return current + 1;
  return repeat === "all" ? 0 : null;
}

export function previousIndex(length: number, current: number, repeat: Repeat): number | null {
  if (length === 0) return null;
  if (current < 0) return length - 1;
  if (repeat === "one") return current;
  if (current > 0) return current - 1;
  return repeat === "all" ? length - 1 : null;
}

export function nextRepeat(repeat: Repeat): Repeat {
  return REPEAT_ORDER[(REPEAT_ORDER.indexOf(repeat) + 1) % REPEAT_ORDER.length];
}

// Moves one element; answers the new list.
export function moveItem<T>(list: readonly T[], from: number, to: number): T[] {
  const moved = [...list];
  const [item] = moved.splice(from, 1);
  moved.splice(to, 0, item);
  return moved;
}

// Where the current track stands after the one at `from` moved to `to`.
export function indexAfterMove(current: number, from: number, to: number): number {
  if (current < 0) return current;
  if (current === from) return to;
  if (from < current && to >= current) return current - 1;
  if (from > current && to <= current) return current + 1;
  return current;
}

// An address is always played over the secure scheme.
export function secureAddress(address: string): string {
  const trimmed = address.trim();
  if (/^https:\/\//i.test(trimmed)) return trimmed;
  if (/^http:\/\//i.test(trimmed)) return `https://${trimmed.slice("http://".length)}`;
  if (/^[a-z][a-z0-9+.-]*:\/\//i.test(trimmed)) return trimmed;
  return `https://${trimmed}`;
}

function capitalised(text: string): string {
  return text.replace(/\S+/g, (word) => word.charAt(0).toUpperCase() + word.slice(1));
}

// A title from the source itself: the file's name, or the address's path.
export function titleFromSource(source: string, isFile: boolean): string {
  let base: string;
  if (isFile) {
    base = source.split(/[\\/]/).filter(Boolean).pop() ?? source;
  } else {
    let path = source;
    try {
      path = decodeURIComponent(new URL(source).pathname);
    } catch {
      // Not an address we can read: the text itself.
    }
    base = path.replace(/\//g, " ");
  }
  return capitalised(base.replace(/\.mp3$/i, "").replace(/_/g, " ").replace(/\s+/g, " ").trim());
}

export interface AudioCheck {
  is_valid?: boolean;
  src?: string;
  title?: string | null;
  artist?: string | null;
}

export function trackTitle(check: AudioCheck | null, name: string | undefined, source: string, isFile: boolean): string {
  const title = check?.title?.trim();
  const artist = check?.artist?.trim();
  if (title && artist) return `${title} - ${artist}`;
  if (title) return title;
  if (artist) return artist;
  if (name?.trim()) return name.trim();
  return titleFromSource(source, isFile);
}

const twoDigits = (value: number) => String(value).padStart(2, "0");

// "mm:ss", with the hours in front from one hour on.
export function formatTime(seconds: number): string {
  const whole = Number.isFinite(seconds) && seconds > 0 ? Math.floor(seconds) : 0;
  const hours = Math.floor(whole / 3600);
  const minutes = Math.floor((whole % 3600) / 60);
  const rest = `${twoDigits(minutes)}:${twoDigits(whole % 60)}`;
  return hours > 0 ? `${hours}:${rest}` : rest;
}

// The end of the buffered range that holds `time`, searching from the last.
export function bufferedEnd(ranges: { length: number; start(i: number): number; end(i: number): number }, time: number): number {
  for (let i = ranges.length - 1; i >= 0; i -= 1) if (ranges.start(i) <= time) return ranges.end(i);
  return 0;
}
