// Small rules of the clip cards: the new mark, the kind, note options,
// names of clips made from history entries and the order of sequences.
import type { LinkMetadata } from "../../bridge/records.generated";
import type { ClipItem } from "../../entities/clips/tree";

export const NEW_CLIP_MS = 60_000;

export const isNewClip = (clip: ClipItem, now = Date.now()) => now - clip.createdAt < NEW_CLIP_MS && !clip.isPinned && !clip.isFavorite;

export type ClipKind = "link" | "audio" | "folder" | "file" | "app" | "executable" | "command" | "form" | "template" | "request" | "scraper" | "image" | "text";

export function clipKind(clip: ClipItem): ClipKind {
  const value = (clip.value ?? "").trim().toLowerCase();
  if (clip.isLink) return value.endsWith(".mp3") ? "audio" : "link";
  if (clip.isPath) {
    if (value.endsWith(".mp3")) return "audio";
    const type = clip.pathType ?? "";
    if (type === "Folder") return "folder";
    if (type === "App") return "app";
    if (type.includes("Executable") || type.includes("Script")) return "executable";
    return "file";
  }
  if (clip.isCommand) return "command";
  if (clip.isForm) return "form";
  if (clip.isTemplate) return "template";
  if (clip.isWebRequest) return "request";
  if (clip.isWebScraping) return "scraper";
  if (clip.isImage) return "image";
  return "text";
}

export const KIND_TITLES: Partial<Record<ClipKind, string>> = {
  command: "Shell Command", form: "Form Auto Fill", template: "Template", request: "Web Request (HTTP)", scraper: "Web Scraper / Parser",
  folder: "Folder", file: "File", app: "App", executable: "Executable",
};

// Names of clips: 1 to 150 characters.
export function clipNameProblem(name: string): "Too short" | "Too long" | null {
  const length = [...name.trim()].length;
  if (length === 0) return "Too short";
  return length > 150 ? "Too long" : null;
}

// The action button's tooltip: forms run, runnable kinds copy or paste their
// response, the rest copy or paste the value.
export function actionTitle(clip: ClipItem, paste: boolean): string {
  if (clip.isForm) return "Run Auto Fill";
  if (clip.isCommand || clip.isWebRequest || clip.isWebScraping) return paste ? "Run and Paste Response" : "Run and Copy Response";
  return paste ? "Copy and Paste" : "Copy to Clipboard";
}

// The colour of a card: its own, its board's, orange in the pinned strip, "slate".
export function cardColor(clip: ClipItem, boardColor: string | null | undefined, inPinned: boolean): string {
  return clip.color || boardColor || (inPinned ? "orange" : "slate");
}

export function readItemOptions(text: string | null | undefined): Record<string, unknown> {
  if (!text) return {};
  try {
    const value: unknown = JSON.parse(text);
    return value && typeof value === "object" && !Array.isArray(value) ? value as Record<string, unknown> : {};
  } catch {
    return {};
  }
}

// Writes (or with null removes) `noteOptions`, keeping the other keys.
export function withNoteOptions(text: string | null | undefined, noteOptions: Record<string, unknown> | null): string {
  const { noteOptions: _old, ...rest } = readItemOptions(text);
  return JSON.stringify(noteOptions === null ? rest : { ...rest, noteOptions });
}

export interface HistorySource {
  value: string | null;
  isImage: boolean | null;
  imageWidth: number | null;
  imageHeight: number | null;
  linkMetadata: LinkMetadata | null;
}

// The name of a clip made from a history entry.
export function clipNameFromHistory(entry: HistorySource, fallback = "New Clip"): string {
  const meta = entry.linkMetadata;
  if (meta?.linkTrackTitle && meta.linkTrackArtist) return `${meta.linkTrackTitle} - ${meta.linkTrackArtist}`;
  if (meta?.linkTitle) return meta.linkTitle;
  const text = (entry.value ?? "").slice(0, 50).replaceAll("\n\t", "").replace(/\s+/g, " ").trim();
  if (text) return text;
  if (entry.isImage) return `Image size (${entry.imageWidth ?? 0}x${entry.imageHeight ?? 0})`;
  return fallback;
}

// The dragged entry plus the selection, the dragged one once.
export function historyIdsToAdd(dragged: string, selected: string[]): string[] {
  return selected.length === 0 ? [dragged] : [...new Set([...selected, dragged])];
}

// The links a link clip holds: its `links` list, else its value.
export function clipLinks(clip: ClipItem): string[] {
  try {
    const list: unknown = JSON.parse(clip.links ?? "[]");
    if (Array.isArray(list) && list.length > 0) return list.filter((link): link is string => typeof link === "string");
  } catch { /* not a list */ }
  const value = (clip.value ?? "").trim();
  return /^\S+$/.test(value) ? [value] : [];
}
