// Ctrl+F in the main window while the history lives in its own window (split
// view): the main page writes down when it asked, shows the history window and
// tells it; the history page then tries every 100 ms, while the request is at
// most 10 seconds old, to give its search field the focus, and takes the
// request back once the field has it.
import { call } from "../bridge";
import { emitToPages, listenToPages, type PageMessage } from "../state/page_messages";
import { signalStore } from "../state/signal_store";

export const ASKED_KEY = "find-in-history-asked-at";
export const FIND_EVENT = "find-in-history";
export const RETRY_MS = 100;
export const ASK_LASTS_MS = 10_000;

declare module "../bridge/events" {
  interface PageEventMap {
    "find-in-history": PageMessage<undefined>;
  }
}

const readAsked = (): number | null => {
  try {
    const text = localStorage.getItem(ASKED_KEY);
    return text === null ? null : Number(text);
  } catch {
    return null;
  }
};

const forgetAsked = () => {
  try { localStorage.removeItem(ASKED_KEY); } catch { /* storage off */ }
};

// The page's own history search field, when it shows one.
export const ownSearchField = () => document.querySelector<HTMLInputElement>("[data-testid=history-search]");

export async function askHistoryWindowToFind(now = Date.now()) {
  try { localStorage.setItem(ASKED_KEY, String(now)); } catch { /* storage off: the event alone */ }
  try {
    await call("show_window", { label: "history" });
  } catch (error) {
    console.error("Failed to show the history window:", error);
  }
  await emitToPages(FIND_EVENT);
}

// The history page's side; answers a function that stops the tries.
export function focusWhenAsked(field: () => HTMLInputElement | null): () => void {
  const attempt = () => {
    const asked = readAsked();
    if (asked === null) return true;
    if (!(Date.now() - asked <= ASK_LASTS_MS)) {
      forgetAsked();
      return true;
    }
    const input = field();
    if (signalStore.getState().isAppLocked || !input) return false;
    input.focus();
    input.select();
    if (document.activeElement !== input) return false;
    forgetAsked();
    return true;
  };
  if (attempt()) return () => {};
  const timer = setInterval(() => { if (attempt()) clearInterval(timer); }, RETRY_MS);
  return () => clearInterval(timer);
}

// On start (a request may wait from before the window opened) and on every request.
export function answerFindRequests(field: () => HTMLInputElement | null): () => void {
  let stopTries = focusWhenAsked(field);
  const listening = listenToPages("history", FIND_EVENT, () => {
    stopTries();
    stopTries = focusWhenAsked(field);
  });
  return () => {
    stopTries();
    void listening.then((unlisten) => unlisten()).catch(() => {});
  };
}
