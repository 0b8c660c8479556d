// The plain rules of the collections screen.
export const TITLE_MIN = 3;
export const TITLE_MAX = 50;
export const DESCRIPTION_MAX = 200;

export function isTitleTooShort(title: string): boolean {
  return title.trim().length < TITLE_MIN;
}

// The "Title too short" note stays until the title is longer than 3.
export function keepsTooShortNote(shown: boolean, title: string): boolean {
  return shown && title.trim().length <= TITLE_MIN;
}

export function toggleProtected(ids: readonly string[], id: string, checked: boolean): string[] {
  return checked ? (ids.includes(id) ? [...ids] : [...ids, id]) : ids.filter((item) => item !== id);
}
