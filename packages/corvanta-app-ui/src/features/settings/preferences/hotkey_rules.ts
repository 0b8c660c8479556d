// What the hotkey recorder does with each key event. Pure.
import type { RecordedKeys } from "../../../bridge/records.generated";

export { hotkeyActionLabel, hotkeyProblemText } from "./hotkey_texts";
// The key press `set_hotkey` takes, as the back end's record has it.
export type { RecordedKeys };

// The parts of a keyboard event the recorder reads.
export interface KeyInput {
  type: "keydown" | "keyup";
  key: string;
  code: string;
  keyCode: number;
  repeat: boolean;
  ctrlKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
  metaKey: boolean;
  altGraph?: boolean;
}

export type Platform = "windows" | "macos" | "linux";

export type RecorderStep =
  | { kind: "ignore" }
  | { kind: "modifiers"; shown: string }
  | { kind: "cancel" }
  | { kind: "clear"; shown: string }
  | { kind: "set"; shown: string; keys: RecordedKeys };

const MODIFIER_KEYS = new Set(["Control", "Shift", "Alt", "AltGraph", "Meta"]);

interface Flags { ctrl: boolean; shift: boolean; alt: boolean; meta: boolean }

function flagsOf(event: KeyInput, platform: Platform): Flags {
  // On Windows AltGraph is reported as Ctrl and Alt together.
  const altGraph = platform === "windows" && event.altGraph === true;
  return { ctrl: event.ctrlKey || altGraph, shift: event.shiftKey, alt: event.altKey || altGraph, meta: event.metaKey };
}

// The modifiers held, as the field shows them while recording.
export function modifierText(flags: Flags, platform: Platform): string {
  if (platform === "macos") {
    return `${flags.ctrl ? "⌃" : ""}${flags.alt ? "⌥" : ""}${flags.shift ? "⇧" : ""}${flags.meta ? "⌘" : ""}`;
  }
  return `${flags.ctrl ? "Ctrl+" : ""}${flags.shift ? "Shift+" : ""}${flags.alt ? "Alt+" : ""}${flags.meta ? "Win+" : ""}`;
}

// One key event while a row records: what the card does with it.
export function recorderStep(event: KeyInput, saving: boolean, platform: Platform): RecorderStep {
  if (event.type === "keydown" && (event.repeat || saving)) return { kind: "ignore" };
  const flags = flagsOf(event, platform);
  const shown = modifierText(flags, platform);
  if (event.type === "keyup" || MODIFIER_KEYS.has(event.key)) return { kind: "modifiers", shown };
  const plain = !flags.ctrl && !flags.shift && !flags.alt && !flags.meta;
  if (plain && event.key === "Escape") return { kind: "cancel" };
  if (plain && (event.key === "Backspace" || event.key === "Delete")) return { kind: "clear", shown };
  return { kind: "set", shown, keys: { ...flags, code: event.code, keyCode: event.keyCode } };
}

// Runs hotkey commands one after another, each after the previous settled.
export function makeSerialChain() {
  let tail: Promise<unknown> = Promise.resolve();
  return function serial<T>(work: () => Promise<T>): Promise<T> {
    const next = tail.then(work, work);
    tail = next.catch(() => undefined);
    return next;
  };
}
