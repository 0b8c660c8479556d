// Pure rules of how one history entry is drawn: preview text, search snippet,
// links, video identifiers, labels and tints.
import { plainText } from "../../i18n/plain_text";

export interface Preview {
  text: string;
  moreLines: number;
  moreChars: number;
}

const COPY_OPEN = /\[copy\]/gi;
const COPY_CLOSE = /\[\/copy\]/gi;
const count = (text: string, pattern: RegExp) => (text.match(pattern) ?? []).length;

// Computed on the page when a line limit is set.
export function previewOf(value: string, limit: number, options: { expanded?: boolean; isImageData?: boolean } = {}): Preview {
  if (options.expanded || value === "") {
    if (value === "") return { text: plainText("history", "No content"), moreLines: 0, moreChars: 0 };
    const text = options.isImageData && value.length > 200 ? `${value.slice(0, 200)}...` : value;
    return { text, moreLines: 0, moreChars: 0 };
  }
  if (options.isImageData) {
    return value.length > 60 ? { text: `${value.slice(0, 60)}...`, moreLines: 0, moreChars: value.length - 60 } : { text: value, moreLines: 0, moreChars: 0 };
  }
  const lines = value.replace(/\r\n/g, "\n").split("\n");
  if (lines.length <= limit) return { text: lines.join("\n"), moreLines: 0, moreChars: 0 };
  let open = 0;
  for (const line of lines.slice(0, limit)) open = Math.max(0, open + count(line, COPY_OPEN) - count(line, COPY_CLOSE));
  const shown = lines.slice(0, limit + (open > 0 ? 1 : 0));
  return { text: closeOpenTags(shown.join("\n")), moreLines: lines.length - shown.length, moreChars: 0 };
}

// Closes, in reverse order, every formatting tag ("[name]" … "[/name]") left open.
export function closeOpenTags(text: string): string {
  const stack: string[] = [];
  for (const match of text.matchAll(/\[(\/?)([a-z]+)\]/gi)) {
    const name = match[2].toLowerCase();
    if (!match[1]) stack.push(name);
    else {
      const at = stack.lastIndexOf(name);
      if (at >= 0) stack.splice(at, 1);
    }
  }
  return text + stack.toReversed().map((name) => `[/${name}]`).join("");
}

export function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

// Splits a text at the hits of the term (case-insensitive); odd pieces are hits.
export function splitAtHits(text: string, term: string): string[] {
  if (!term) return [text];
  return text.split(new RegExp(`(${escapeRegExp(term)})`, "i"));
}

const SNIPPET = 160;
const BEFORE = 80;

// 160 characters around the first hit, starting after a blank or line break.
export function searchSnippet(value: string, term: string): string {
  const at = term ? value.toLowerCase().indexOf(term.toLowerCase()) : -1;
  if (at < 0) return value.slice(0, SNIPPET);
  let start = Math.max(0, at - BEFORE);
  if (start > 0) {
    const space = Math.max(value.lastIndexOf(" ", start - 1), value.lastIndexOf("\n", start - 1));
    start = space >= 0 ? space + 1 : 0;
  }
  return value.slice(start, Math.min(value.length, start + SNIPPET));
}

const EMAIL_INSIDE = /[^\s@]+@[^\s@]+\.[^\s@]+/;
const HTTP = /^https?:\/\//i;

export function isEmailAddress(value: string): boolean {
  return !HTTP.test(value) && /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(value);
}

// "mailto:" for e-mail addresses, else the HTTPS scheme unless one is given.
export function absoluteLink(link: string): string {
  if (EMAIL_INSIDE.test(link) && !HTTP.test(link)) return link.toLowerCase().startsWith("mailto:") ? link : `mailto:${link}`;
  return HTTP.test(link) ? link : `https://${link}`;
}

// The 11-character identifier of a link of the video service.
export function videoId(link: string): string | null {
  const match = /(?:youtube(?:-nocookie)?\.com\/(?:watch\?(?:.*&)?v=|embed\/|v\/|e\/)|youtu\.be\/)([\w-]{11})(?![\w-])/i.exec(link);
  return match ? match[1] : null;
}

export function parseLinks(links: string | null | undefined): string[] {
  try {
    const parsed: unknown = JSON.parse(links ?? "");
    return Array.isArray(parsed) ? parsed.filter((link): link is string => typeof link === "string") : [];
  } catch {
    return [];
  }
}

// True only for a character of the emoji ranges the capture means.
export function hasEmojiCharacter(value: string): boolean {
  for (let i = 0; i < value.length; i++) {
    const unit = value.charCodeAt(i);
    if (unit === 0xa9 || unit === 0xae || (unit >= 0x2000 && unit <= 0x3300)) return true;
    if ((unit === 0xd83c || unit === 0xd83d || unit === 0xd83e) && i + 1 < value.length) {
      const low = value.charCodeAt(i + 1);
      if (low >= 0xdc00 && low <= 0xdfff) return true;
    }
  }
  return false;
}

export function parseOptions(text: string | null | undefined): Record<string, unknown> {
  try {
    const parsed: unknown = JSON.parse(text ?? "");
    return parsed && typeof parsed === "object" && !Array.isArray(parsed) ? (parsed as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

export interface DisplayEntry {
  value?: string | null;
  isImage?: boolean | null;
  isImageData?: boolean | null;
  imageDataUrl?: string | null;
  isLink?: boolean | null;
  isVideo?: boolean | null;
  detectedLanguage?: string | null;
  hasEmoji?: boolean | null;
  hasMaskedWords?: boolean | null;
  isMasked?: boolean | null;
  linkMetadata?: { linkTitle?: string | null; linkDomain?: string | null } | null;
}

export type BodyKind = "imageData" | "imageLink" | "video" | "image" | "code" | "text";

export function bodyKind(entry: DisplayEntry, previewText: string): BodyKind {
  if (entry.isImageData) return "imageData";
  if (entry.isLink && entry.isImage) return "imageLink";
  if (entry.isLink && entry.isVideo) return "video";
  if (entry.isImage && entry.imageDataUrl) return "image";
  if (entry.detectedLanguage && previewText) return "code";
  return "text";
}

export function hasLinkCard(entry: DisplayEntry): boolean {
  return Boolean(entry.isLink && entry.linkMetadata?.linkTitle && entry.linkMetadata?.linkDomain);
}

export const isMp3Link = (entry: DisplayEntry) => Boolean(entry.isLink && entry.value?.endsWith(".mp3"));

// The label strip, in order.
export function rowLabels(entry: DisplayEntry): string[] {
  const labels: string[] = [];
  if (entry.hasMaskedWords) labels.push("mask");
  if (entry.isMasked) labels.push("Secret");
  if (entry.detectedLanguage) labels.push(entry.detectedLanguage);
  if (entry.isLink) {
    const value = entry.value ?? "";
    labels.push(entry.isVideo ? "Video" : isEmailAddress(value) ? "Email" : isMp3Link(entry) ? "mp3" : "Link");
  }
  if (entry.hasEmoji) labels.push("Emoji");
  if (entry.isImageData) labels.push("Image Base64");
  return labels;
}

export interface RowFlags {
  fresh?: boolean;
  copied?: boolean;
  pasted?: boolean;
  saved?: boolean;
  deleting?: boolean;
  keyboardSelected?: boolean;
  selected?: boolean;
  menuOpen?: boolean;
}

export type RowTint = "fresh" | "deleting" | "selected" | "keyboard" | "menu" | "saved" | "done" | "plain";

export function rowTint(flags: RowFlags): RowTint {
  const busy = flags.copied || flags.pasted || flags.saved || flags.deleting || flags.keyboardSelected || flags.selected;
  if (flags.fresh && !busy) return "fresh";
  if (flags.deleting) return "deleting";
  if (flags.selected) return "selected";
  if (flags.keyboardSelected) return "keyboard";
  if (flags.menuOpen) return "menu";
  if (flags.saved) return "saved";
  if (flags.copied || flags.pasted) return "done";
  return "plain";
}
