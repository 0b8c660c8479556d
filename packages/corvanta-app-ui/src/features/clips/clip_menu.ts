// The entries of a clip's menu, by the clip and the card's state.
import { readItemOptions } from "./clip_rules";
import type { ClipItem } from "../../entities/clips/tree";

export interface ClipMenuState {
  isOpen: boolean;
  isInLargeView: boolean;
  isSelected: boolean;
  isEditing: boolean;
  isRenaming: boolean;
  inPinnedStrip: boolean;
}

export type SaveAs = "image" | "mp3" | "text" | null;

// Image clips without links cannot be saved; ".mp3" clips save as audio.
export function saveAs(clip: ClipItem): SaveAs {
  const isAudio = (clip.value ?? "").trim().toLowerCase().endsWith(".mp3") && Boolean(clip.isLink || clip.isPath);
  if (isAudio) return "mp3";
  if (clip.isImage) return clip.links && clip.links !== "[]" ? "image" : null;
  return "text";
}

export function clipMenuEntries(clip: ClipItem, state: ClipMenuState): string[] {
  // In the large view its own "Close" stands for both the details and the view.
  const out = state.isInLargeView ? ["Close"] : [state.isOpen ? "Close" : "Open", "View"];
  out.push(state.isSelected ? "Deselect" : "Select");
  if (!state.isRenaming) out.push(state.isEditing ? "Close Edit" : "Edit Clip");
  if (!state.isEditing) out.push(state.isRenaming ? "Close Rename" : "Rename");
  out.push(clip.isPinned ? "UnPin Clip" : "Pin", clip.isFavorite ? "Remove Star" : "Star");
  out.push(clip.isMenu ? "Locate Menu" : "Add to Menu");
  out.push("Manage", "Duplicate", "Organize");
  const save = saveAs(clip);
  if (save) out.push(save === "mp3" ? "Save as Mp3" : "Save as File");
  out.push("Position", "Copy To", "Move To", "Clip Icon");
  if ((clip.description ?? "").trim()) out.push("Note Icon");
  if (!state.inPinnedStrip) out.push("Delete Clip");
  return out;
}

export const NOTE_ICON_TYPES = [["Message", "MessageSquareText"], ["File", "FileText"], ["Book", "BookOpenText"], ["Contact", "Contact"], ["Notebook", "NotebookPen"]] as const;

export function noteOptionsOf(clip: ClipItem): Record<string, unknown> | null {
  const value = readItemOptions(clip.itemOptions).noteOptions;
  return value && typeof value === "object" && !Array.isArray(value) ? value as Record<string, unknown> : null;
}
