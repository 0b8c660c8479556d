// The text editor's formatting tags: "[tag]…[/tag]" around the selection.

export const FORMAT_TAGS = ["copy", "mask", "blank", "hl", "h", "b", "i"] as const;
export type FormatTag = (typeof FORMAT_TAGS)[number];

export interface Edit {
  text: string;
  selectionStart: number;
  selectionEnd: number;
}

// Wraps the selection (or puts an empty pair at the cursor); the selection
// stays on the wrapped text.
export function addTag(text: string, start: number, end: number, tag: FormatTag): Edit {
  const open = `[${tag}]`;
  const wrapped = `${open}${text.slice(start, end)}[/${tag}]`;
  return { text: text.slice(0, start) + wrapped + text.slice(end), selectionStart: start + open.length, selectionEnd: end + open.length };
}

const MARKS = new RegExp(`\\[/?(?:${FORMAT_TAGS.join("|")})\\]`, "g");

// Deletes the opening and closing marks of every tag inside the selection
// only; nothing selected changes nothing.
export function removeTags(text: string, start: number, end: number): Edit {
  if (start === end) return { text, selectionStart: start, selectionEnd: end };
  const inner = text.slice(start, end).replace(MARKS, "");
  return { text: text.slice(0, start) + inner + text.slice(end), selectionStart: start, selectionEnd: start + inner.length };
}

export function insertAt(text: string, start: number, end: number, insert: string): Edit {
  const at = start + insert.length;
  return { text: text.slice(0, start) + insert + text.slice(end), selectionStart: at, selectionEnd: at };
}
