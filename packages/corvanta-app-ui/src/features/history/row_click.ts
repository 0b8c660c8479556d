// Which action a click on a row takes: the first rule that applies.
export type ClickAction = "paste" | "keyboardSelect" | "toggleSelect" | "none" | "largeView" | "showInLargeView" | "copy" | "hover";

export interface ClickInput {
  ctrl: boolean;
  shift: boolean;
  alt: boolean;
  meta: boolean;
  // The paste modifier (Alt here).
  pasteModifier: boolean;
  hasTextSelection: boolean;
  onRowButton: boolean;
  singleClickCopyPaste: boolean;
  singleClickKeyboardFocus: boolean;
  largeViewOtherEntry: boolean;
}

export function clickAction(input: ClickInput): ClickAction {
  if (input.singleClickCopyPaste && !input.hasTextSelection && input.pasteModifier) return "paste";
  if (input.ctrl && input.shift) return "keyboardSelect";
  if (input.ctrl) return "toggleSelect";
  if (input.meta) return "none";
  if (input.shift) return "largeView";
  const noModifier = !input.alt && !input.meta && !input.ctrl && !input.shift;
  if (input.singleClickKeyboardFocus && noModifier && !input.hasTextSelection && !input.onRowButton) return "keyboardSelect";
  if (input.largeViewOtherEntry) return "showInLargeView";
  if (input.singleClickCopyPaste && !input.singleClickKeyboardFocus && !input.hasTextSelection && !input.onRowButton) {
    return input.alt ? "paste" : "copy";
  }
  return "hover";
}
