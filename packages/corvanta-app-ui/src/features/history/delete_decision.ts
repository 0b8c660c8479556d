// How a delete request is confirmed, by the setting `deleteConfirmation`.
export type DeleteConfirmation = "ask" | "askSafely" | "doNotAsk";
export type Decision = "delete" | "ask" | "ignore";

export const QUICK_MS = 600;
export const ARM_MS = 3000;

export interface DecisionInput {
  setting: string;
  armed: boolean;
  // History entries (the clips screens pass false).
  isHistory: boolean;
  // Asked by a delete key in the list.
  fromListKey: boolean;
  isDialogOrMenuOpen: boolean;
}

export interface DecisionContext {
  now(): number;
  isKeyRepeating(): boolean;
  wasDoubleClick(): boolean;
}

// Remembers the time of its previous decision: one within 600 ms is quick.
export function createDeleteDecision(context: DecisionContext) {
  let last = -Infinity;
  return (input: DecisionInput): Decision => {
    const now = context.now();
    const quick = now - last < QUICK_MS;
    last = now;
    if (input.setting === "ask") return input.armed ? "delete" : "ask";
    if (context.isKeyRepeating()) return "ignore";
    if (input.setting === "doNotAsk" && input.isHistory) {
      return input.fromListKey && input.isDialogOrMenuOpen ? "ignore" : "delete";
    }
    if (!input.armed) return "ask";
    return quick || context.wasDoubleClick() ? "ignore" : "delete";
  };
}

// The page's key-repeat and double-click tracking the decision reads.
export function createInputTracker(target: Pick<Window, "addEventListener" | "removeEventListener"> = window) {
  let repeating = false;
  let doubleClick = false;
  const keyDown = (event: KeyboardEvent) => { repeating = event.repeat; doubleClick = false; };
  const keyUp = () => { repeating = false; };
  const mouseDown = (event: MouseEvent) => { repeating = false; doubleClick = event.detail >= 2; };
  target.addEventListener("keydown", keyDown as EventListener, true);
  target.addEventListener("keyup", keyUp, true);
  target.addEventListener("mousedown", mouseDown as EventListener, true);
  return {
    isKeyRepeating: () => repeating,
    wasDoubleClick: () => doubleClick,
    stop() {
      target.removeEventListener("keydown", keyDown as EventListener, true);
      target.removeEventListener("keyup", keyUp, true);
      target.removeEventListener("mousedown", mouseDown as EventListener, true);
    },
  };
}

// The page's decision, tracking key repeats and double clicks from first use.
export function createPageDeleteDecision(): (input: DecisionInput) => Decision {
  let tracker: ReturnType<typeof createInputTracker> | null = null;
  const input = () => (tracker ??= createInputTracker(window));
  const decide = createDeleteDecision({
    now: () => Date.now(),
    isKeyRepeating: () => input().isKeyRepeating(),
    wasDoubleClick: () => input().wasDoubleClick(),
  });
  return (given) => { input(); return decide(given); };
}
