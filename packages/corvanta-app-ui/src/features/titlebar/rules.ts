// The title bars' rules as pure functions: the build date text, the order of
// the collections menu, when Escape hides the window, the zones of the
// hidden bar and the keyboard shortcuts of each window.

// Milliseconds after the Unix epoch at which this version was built.
export const BUILD_TIME_MS = 1_796_602_494_140;

// "MMMM, YYYY": the month's name in the given language, a comma, the year.
export function buildDateText(ms = BUILD_TIME_MS, locale = "en"): string {
  const date = new Date(ms);
  let month: string;
  try {
    month = new Intl.DateTimeFormat(locale, { month: "long", timeZone: "UTC" }).format(date);
  } catch {
    month = new Intl.DateTimeFormat("en", { month: "long", timeZone: "UTC" }).format(date);
  }
  return `${month}, ${date.getUTCFullYear()}`;
}

export interface CollectionItem {
  collectionId: string;
  title: string;
  isEnabled: boolean;
  isSelected: boolean;
  createdAt: number;
}

// Enabled ones only, unless disabled ones are shown: then enabled first;
// within each, oldest first.
export function menuCollections<T extends CollectionItem>(list: readonly T[], showDisabled: boolean): T[] {
  const shown = showDisabled ? [...list] : list.filter((collection) => collection.isEnabled);
  return shown.toSorted((a, b) => Number(b.isEnabled) - Number(a.isEnabled) || a.createdAt - b.createdAt);
}

export interface EscapeFacts {
  modifier: boolean;
  repeat: boolean;
  composing: boolean;
  pointerHeld: boolean;
  // The focus is in an editable field (the history and menu search fields
  // count only while they hold text).
  editableFocus: boolean;
  textSelected: boolean;
  // An open dialog, alert dialog, menu or list box exists.
  layerOpen: boolean;
  // The history and clips view is in one of its keyboard states.
  viewKeyboardState: boolean;
}

// Whether an Escape may hide the window (it still must reach the page's
// handling without a screen consuming it).
export function escapeMayHide(facts: EscapeFacts): boolean {
  return !facts.modifier && !facts.repeat && !facts.composing && !facts.pointerHeld && !facts.editableFocus
    && !facts.textSelected && !facts.layerOpen && !facts.viewKeyboardState;
}

export type BarZone = "outside" | "bar" | "edge";

export const BAR_HEIGHT_PX = 41;
export const EDGE_PX = 16;

export function barZone(y: number): BarZone {
  if (y > BAR_HEIGHT_PX) return "outside";
  if (y > EDGE_PX) return "bar";
  return "edge";
}

// What a pointer move does to the hidden bar: show (after a pause), keep, hide.
export function barMove(zone: BarZone, buttonHeld: boolean, pinnedOpen: boolean): "show" | "keep" | "hide" {
  if (zone === "edge") return "show";
  if (zone === "bar" || buttonHeld || pinnedOpen) return "keep";
  return "hide";
}

export type WindowKind = "main" | "history";

export type ShortcutAction =
  | "history" | "menu" | "lock" | "swapPanels" | "playOrQuickPaste" | "play" | "nextTrack" | "previousTrack"
  | "collections" | "historySettings" | "preferences" | "quit" | "hide" | "split" | "search";

export interface ShortcutKey {
  key: string;
  code?: string;
  ctrl?: boolean;
  alt?: boolean;
  meta?: boolean;
  shift?: boolean;
  inField?: boolean;
}

const letterOf = (input: ShortcutKey) => (/^Key([A-Z])$/.exec(input.code ?? "")?.[1] ?? input.key).toLowerCase();

// Mod is Alt, Ctrl or Cmd, each of the three. Linux follows the Windows
// keys: Ctrl+Q quits (hides the history window) and Ctrl+W hides.
export function shortcutFor(input: ShortcutKey, kind: WindowKind): ShortcutAction | null {
  const mod = input.alt || input.ctrl || input.meta;
  const main = kind === "main";
  const key = letterOf(input);
  if (input.ctrl && (input.alt || input.meta) && key === "p") return "swapPanels";
  if (input.alt && !input.ctrl && !input.meta && main) {
    if (key === "c") return "collections";
    if (key === "h") return "historySettings";
    if (key === "u") return "preferences";
  }
  if (input.ctrl && !input.alt && !input.meta) {
    if (key === "q") return main ? "quit" : "hide";
    if (key === "w") return "hide";
  }
  if (mod) {
    switch (key) {
      case "b": return "history";
      case "m": return "menu";
      case "l": return "lock";
      case "p": return main ? "playOrQuickPaste" : "play";
      case "n": return "split";
      case "k": return main ? "search" : null;
      default: break;
    }
    if (input.key === "]") return "nextTrack";
    if (input.key === "[") return "previousTrack";
  }
  if (main && input.key === "/" && !mod && !input.inField) return "search";
  return null;
}
