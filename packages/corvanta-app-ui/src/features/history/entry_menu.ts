// Which items the entry menu holds for one entry, in order.
import type { HistoryEntry } from "../../entities/history/entries";

export type EntryMenuItem =
  | "Select" | "Deselect" | "Copy & Paste" | "Paste Delay" | "Special" | "View" | "Close"
  | "Add Link Card" | "Remove Link Card" | "Pin" | "UnPin" | "Star" | "Remove Star" | "Add to"
  | "Source" | "Mask Secret" | "Unmask Secret" | "Detected Language" | "Save as Image File"
  | "Save as Mp3 File" | "Save as Text File" | "Delete";

export interface EntryMenuContext {
  isSelected: boolean;
  isInLargeView: boolean;
  isSpecialEnabled: boolean;
}

export function entryMenuItems(entry: HistoryEntry, context: EntryMenuContext): EntryMenuItem[] {
  // The entries by name, drawn by the menu. text-check: data
  const items: EntryMenuItem[] = [context.isSelected ? "Deselect" : "Select", "Copy & Paste", "Paste Delay"];
  if (context.isSpecialEnabled && !entry.isImage && entry.value) items.push("Special");
  items.push(context.isInLargeView ? "Close" : "View");
  const hasCard = Boolean(entry.linkMetadata?.linkTitle && entry.linkMetadata?.linkDomain);
  if (hasCard) items.push("Remove Link Card");
  else if (!entry.isImage && entry.arrLinks[0] !== undefined && entry.arrLinks[0] === entry.value) items.push("Add Link Card");
  items.push(entry.isPinned ? "UnPin" : "Pin", entry.isFavorite ? "Remove Star" : "Star", "Add to");
  if (entry.copiedFromApp) items.push("Source");
  if (entry.isText && !(entry.arrLinks.length > 0 && !entry.detectedLanguage)) items.push(entry.isMasked ? "Unmask Secret" : "Mask Secret");
  if (entry.detectedLanguage) items.push("Detected Language");
  const isImageText = Boolean(entry.isImageData);
  if (entry.isImage || isImageText) items.push("Save as Image File");
  if (entry.isLink && entry.value?.endsWith(".mp3")) items.push("Save as Mp3 File");
  else if (!(entry.isImage && entry.arrLinks.length === 0)) items.push("Save as Text File");
  items.push("Delete");
  return items;
}
