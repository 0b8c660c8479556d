// Matching settings texts: accents, case and a few letters folded so that
// "cafe" finds "Café" and "strasse" finds "Straße".
const COMBINING_MARK = /\p{M}/u;
const SEPARATORS = /[\s\p{P}\p{S}]+/u;

function foldChar(char: string): string {
  let out = "";
  for (const part of char.toLowerCase().normalize("NFD")) {
    if (COMBINING_MARK.test(part)) continue;
    out += part === "ı" ? "i" : part === "ß" ? "ss" : part;
  }
  return out;
}

export function normalize(text: string): string {
  let out = "";
  for (const char of text) out += foldChar(char);
  return out;
}

export function tokens(text: string): string[] {
  return normalize(text).split(SEPARATORS).filter((piece) => piece.length > 0);
}

export function containsAll(text: string, parts: readonly string[]): boolean {
  return parts.every((part) => text.includes(part));
}

// Every token at the start of a word (after a space, or at the very start).
export function allAtWordStart(text: string, parts: readonly string[]): boolean {
  const spaced = ` ${text}`;
  return parts.every((part) => spaced.includes(` ${part}`));
}

export interface Piece {
  text: string;
  marked: boolean;
}

// Splits a shown text into marked and unmarked runs: every occurrence of a
// token in the folded text marks the shown characters it came from.
export function highlight(shown: string, parts: readonly string[]): Piece[] {
  const chars = Array.from(shown);
  let folded = "";
  const origin: number[] = [];
  chars.forEach((char, index) => {
    const piece = foldChar(char);
    folded += piece;
    for (let i = 0; i < piece.length; i++) origin.push(index);
  });
  const marked = Array.from({ length: chars.length }, () => false);
  for (const part of parts) {
    for (let at = folded.indexOf(part); at >= 0 && part.length > 0; at = folded.indexOf(part, at + 1)) {
      for (let i = at; i < at + part.length; i++) marked[origin[i]] = true;
    }
  }
  const pieces: Piece[] = [];
  chars.forEach((char, index) => {
    const last = pieces[pieces.length - 1];
    if (last && last.marked === marked[index]) last.text += char;
    else pieces.push({ text: char, marked: marked[index] });
  });
  return pieces;
}

// A long text shown from the word about 12 characters before its first
// match; a word boundary further back than 30 characters is not looked for.
export function shortenAt(text: string, token: string): string {
  const at = normalize(text).indexOf(token);
  if (at < 30) return text;
  const limit = at - 12;
  const space = text.lastIndexOf(" ", limit);
  const start = space < 0 || at - space > 30 ? limit : space + 1;
  return `…${text.slice(start)}`;
}
