// The periods usage events are counted in, all in UTC.

export const utcDay = (now: Date) => now.toISOString().slice(0, 10);
export const utcMonth = (now: Date) => now.toISOString().slice(0, 7);

// The ISO week: the week belongs to the year of its Thursday.
export function isoWeek(now: Date): string {
  const date = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate()));
  const weekday = date.getUTCDay() || 7;
  date.setUTCDate(date.getUTCDate() + 4 - weekday);
  const yearStart = Date.UTC(date.getUTCFullYear(), 0, 1);
  const week = Math.ceil(((date.getTime() - yearStart) / 86_400_000 + 1) / 7);
  return `${date.getUTCFullYear()}-W${String(week).padStart(2, "0")}`;
}
