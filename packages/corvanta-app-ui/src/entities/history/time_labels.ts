// Relative time labels of `updatedAt`, cached per value; a cell older than
// 60 seconds is computed again, and the first entry of a list always is.
const LOCALES: Record<string, string> = { zhCN: "zh-CN", zhTW: "zh-Hant", esES: "es-ES", ptBR: "pt" };
export const LABEL_MAX_AGE_MS = 60_000;

export function formatterLocale(code: string): string {
  return LOCALES[code] ?? (code || "en");
}

const STEPS: [Intl.RelativeTimeFormatUnit, number, string][] = [
  ["year", 365 * 86_400, "y"], ["month", 30 * 86_400, "mo"], ["week", 7 * 86_400, "w"],
  ["day", 86_400, "d"], ["hour", 3_600, "h"], ["minute", 60, "m"],
];

// One formatter per language: making one loads the locale's data each time.
const formatters = new Map<string, Intl.RelativeTimeFormat>();

function formatterFor(language: string): Intl.RelativeTimeFormat {
  let format = formatters.get(language);
  if (!format) {
    format = new Intl.RelativeTimeFormat(formatterLocale(language), { numeric: "auto" });
    formatters.set(language, format);
  }
  return format;
}

export function timeLabels(updatedAt: number, now: number, language: string): { long: string; short: string } {
  const seconds = Math.max(0, Math.floor((now - updatedAt) / 1000));
  const format = formatterFor(language);
  for (const [unit, size, letter] of STEPS) {
    if (seconds >= size) {
      const amount = Math.floor(seconds / size);
      return { long: format.format(-amount, unit), short: `${amount}${letter}` };
    }
  }
  return { long: format.format(-seconds, "second"), short: "1m" };
}

interface Cell {
  at: number;
  long: string;
  short: string;
}

export interface Labelled {
  updatedAt: number;
  timeAgo?: string;
  timeAgoShort?: string;
  showTimeAgo?: boolean;
}

const sameLabels = (entry: Labelled, long: string, short: string, showTimeAgo: boolean) =>
  entry.timeAgo === long && entry.timeAgoShort === short && entry.showTimeAgo === showTimeAgo;

export function createTimeLabelCache(compute = timeLabels) {
  const cells = new Map<number, Cell>();
  // The labelled object last made from each entry: handed out again while its
  // labels hold, so a row whose entry did not change is not drawn again.
  const made = new WeakMap<object, Labelled>();
  return {
    clear: () => cells.clear(),
    size: () => cells.size,
    // The entries with their labels; the first entry and runs with a new label show it.
    label<T extends Labelled>(list: T[], now: number, language: string): T[] {
      let previous: string | undefined;
      return list.map((entry, index) => {
        let cell = cells.get(entry.updatedAt);
        if (!cell || index === 0 || now - cell.at > LABEL_MAX_AGE_MS) {
          const labels = compute(entry.updatedAt, now, language);
          cell = { at: now, ...labels };
          cells.set(entry.updatedAt, cell);
        }
        const showTimeAgo = index === 0 || cell.long !== previous;
        previous = cell.long;
        if (sameLabels(entry, cell.long, cell.short, showTimeAgo)) return entry;
        const earlier = made.get(entry) as T | undefined;
        if (earlier && sameLabels(earlier, cell.long, cell.short, showTimeAgo)) return earlier;
        const labelled = { ...entry, timeAgo: cell.long, timeAgoShort: cell.short, showTimeAgo };
        made.set(entry, labelled);
        return labelled;
      });
    },
  };
}

export const timeLabelCache = createTimeLabelCache();
