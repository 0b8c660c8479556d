// Where the selected-text toolbar goes: 10 px above the selection, centred
// on it; over the history list (panels not swapped) no further right than
// half of the list's width.
export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface ToolbarPlace {
  left: number;
  top: number;
  // Where the bar's top goes when there is no room above the selection.
  below: number;
}

export const TOOLBAR_GAP = 10;

export function toolbarPlace(selection: Box, container: Box, historyList: Box | null, isSwapPanels: boolean): ToolbarPlace {
  let left = selection.left + selection.width / 2 - container.left;
  if (historyList && !isSwapPanels) left = Math.min(left, historyList.left - container.left + historyList.width / 2);
  const top = selection.top - container.top;
  return { left, top: top - TOOLBAR_GAP, below: top + selection.height + TOOLBAR_GAP };
}

// The selected text inside the container with its box, or null.
export function readSelection(container: HTMLElement): { text: string; box: Box; range: Range } | null {
  const selection = window.getSelection();
  if (!selection || selection.rangeCount === 0) return null;
  const text = selection.toString();
  if (!text.trim()) return null;
  const range = selection.getRangeAt(0);
  if (!container.contains(range.commonAncestorContainer)) return null;
  const rect = range.getBoundingClientRect();
  return { text, range, box: { left: rect.left, top: rect.top, width: rect.width, height: rect.height } };
}
