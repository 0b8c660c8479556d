// Wires the key rules to the page: applies the new state, runs the effect,
// and keeps or drops a remembered Enter.
import type { HistoryEntry } from "../../entities/history/entries";
import { chooseEntry, closeQuickPaste } from "./choose";
import { isListSettled, PENDING_ENTER_MS, pendingFires, quickKey, type SearchFacts } from "./rules";
import { quickState, setQuickState } from "./store";

export interface PageLists {
  history: HistoryEntry[];
  pinned: HistoryEntry[];
  isSearchActive: boolean;
  facts: SearchFacts;
}

export interface PageActions {
  focusSearch: () => void;
  scrollToSelected: () => void;
  scrollToTop: () => void;
}

const inField = (target: EventTarget | null) => target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement;

// The entry Enter chooses: the selected pinned one or history one.
export function selectedEntry(lists: Pick<PageLists, "history" | "pinned">): HistoryEntry | undefined {
  const state = quickState();
  return state.historyIndex < 0 ? lists.pinned[state.pinnedIndex] : lists.history[state.historyIndex];
}

function enter(lists: PageLists) {
  if (isListSettled(lists.facts)) {
    const entry = selectedEntry(lists);
    if (entry) void chooseEntry(entry.historyId);
    return;
  }
  setQuickState({ pending: { text: lists.facts.fieldText, time: Date.now() } });
}

// Answers whether the page handled the key.
export function handleQuickKey(event: KeyboardEvent, lists: PageLists, actions: PageActions): boolean {
  if (event.key !== "Enter" && quickState().pending) setQuickState({ pending: null });
  const { state, effect } = quickKey(quickState(), {
    key: event.key, code: event.code, ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey,
    repeat: event.repeat, composing: event.isComposing, inField: inField(event.target),
  }, { history: lists.history.length, pinned: lists.pinned.length }, lists.isSearchActive);
  if (effect.kind === "pass") return false;
  setQuickState(state);
  switch (effect.kind) {
    case "close": closeQuickPaste(); break;
    case "choose": { const entry = lists.history[effect.index]; if (entry) void chooseEntry(entry.historyId); break; }
    case "enter": enter(lists); break;
    case "focusSearch": actions.focusSearch(); break;
    case "scroll": actions.scrollToSelected(); break;
    case "scrollTop": actions.scrollToTop(); break;
    default: break;
  }
  return true;
}

// Called whenever the shown list or the search changes.
export function firePendingEnter(lists: PageLists, now = Date.now()) {
  const { pending } = quickState();
  if (!pending) return;
  if (now - pending.time > PENDING_ENTER_MS) return setQuickState({ pending: null });
  if (!pendingFires(pending, lists.facts, now)) return;
  // The found list reaches the store a render after the answer.
  const entry = selectedEntry(lists);
  if (!entry) return;
  setQuickState({ pending: null });
  void chooseEntry(entry.historyId);
}
