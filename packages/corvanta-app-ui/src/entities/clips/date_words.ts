// The date and time words of clips, previewed as the back end fills them in:
// tokens replaced left to right, "[...]" copied without the brackets, runs of
// the pattern letters that mean nothing left as they are.

export interface Moment {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
  second: number;
}

export const DATE_WORDS = ["date", "time", "datetime", "date:DD.MM.YYYY"];
export const DATE_FORMATS = ["YYYY-MM-DD", "DD.MM.YYYY", "D.M.YYYY", "DD/MM/YYYY", "MM/DD/YYYY", "YYYY/MM/DD"];
export const TIME_FORMATS = ["HH:mm", "HH:mm:ss", "h:mm A", "h:mm:ss A"];

const TOKEN = /\[([^\]]*)\]|Y+|M+|D+|H+|h+|m+|s+|A+|a+/g;
const WORD = /^\s*(datetime|date|time)\s*(?::([^{}\r\n]*))?$/i;

export function momentOf(date: Date): Moment {
  return {
    year: date.getFullYear(), month: date.getMonth() + 1, day: date.getDate(),
    hour: date.getHours(), minute: date.getMinutes(), second: date.getSeconds(),
  };
}

function padded(value: number, width: number): string {
  const digits = String(Math.abs(value)).padStart(width, "0");
  return value < 0 ? `-${digits}` : digits;
}

function formatRun(now: Moment, run: string): string {
  const number = (value: number) => (run.length === 1 ? String(value) : run.length === 2 ? padded(value, 2) : run);
  const twelve = now.hour % 12 === 0 ? 12 : now.hour % 12;
  switch (run[0]) {
    case "Y": return run.length === 4 ? padded(now.year, 4) : run.length === 2 ? padded(((now.year % 100) + 100) % 100, 2) : run;
    case "M": return number(now.month);
    case "D": return number(now.day);
    case "H": return number(now.hour);
    case "h": return number(twelve);
    case "m": return number(now.minute);
    case "s": return number(now.second);
    case "A": return run.length === 1 ? (now.hour < 12 ? "AM" : "PM") : run;
    case "a": return run.length === 1 ? (now.hour < 12 ? "am" : "pm") : run;
    default: return run;
  }
}

export function formatMoment(now: Moment, pattern: string): string {
  return pattern.replace(TOKEN, (run: string, literal: string | undefined) => (literal !== undefined ? literal : formatRun(now, run)));
}

export interface DateFormats {
  enabled: boolean;
  dateFormat: string;
  timeFormat: string;
}

const orDefault = (text: string, fallback: string) => (text.trim() ? text : fallback);

// The preview of one word ("date", "time:HH", ...), or null when it is none
// of them or the words are switched off.
export function previewWord(word: string, formats: DateFormats, now: Moment): string | null {
  if (!formats.enabled) return null;
  const found = WORD.exec(word);
  if (!found) return null;
  const custom = found[2]?.trim();
  if (custom) return formatMoment(now, custom);
  const date = orDefault(formats.dateFormat, "YYYY-MM-DD");
  const time = orDefault(formats.timeFormat, "HH:mm");
  const name = found[1].toLowerCase();
  return formatMoment(now, name === "date" ? date : name === "time" ? time : `${date} ${time}`);
}
