// The rules of the tour of what is new that need no page: which steps are
// kept, the counter, and which input is swallowed while a step gets ready.
import type { TourStepText } from "./tour_texts";

export const WHATS_NEW_HOME = "/history";

// Steps that open their own route are kept; the others only when their
// element is on the screen now.
export function keepWhatsNewSteps(steps: TourStepText[], exists: (selector: string) => boolean): TourStepText[] {
  return steps.filter((step) => step.meta?.path !== undefined || exists(step.element));
}

export function stepPath(step: TourStepText): string {
  return step.meta?.path ?? WHATS_NEW_HOME;
}

// The fixes dialog counts as the last step.
export function stepCounter(index: number, kept: number): string {
  return `${index + 1}/${kept + 1}`;
}

const GATED_KEYS = new Set(["ArrowLeft", "ArrowRight", "Enter"]);

export interface KeyInput {
  type: "keydown" | "keyup";
  key: string;
  repeat: boolean;
  timeStamp: number;
}

// Input stamped before the current step appeared, or while it is being
// prepared, is swallowed; a swallowed key stays swallowed (repeats and its
// release too) until it is pressed anew.
export class InputGate {
  private readyAt: number | null = null;
  private held = new Set<string>();

  preparing() {
    this.readyAt = null;
  }

  ready(at: number) {
    this.readyAt = at;
  }

  private isStale(timeStamp: number): boolean {
    return this.readyAt === null || timeStamp < this.readyAt;
  }

  swallowsClick(timeStamp: number): boolean {
    return this.isStale(timeStamp);
  }

  swallowsKey(input: KeyInput): boolean {
    if (!GATED_KEYS.has(input.key)) return false;
    if (input.type === "keyup") return this.held.delete(input.key);
    if (input.repeat && this.held.has(input.key)) return true;
    this.held.delete(input.key);
    if (!this.isStale(input.timeStamp)) return false;
    this.held.add(input.key);
    return true;
  }
}
