// Events between pages carry the sender's window label around their payload,
// so that a page never applies its own broadcast.
import { emit, listen, windowLabelOrUnknown, type UnlistenFn } from "../bridge";
import type { PageKind } from "./page_kind";

export interface PageMessage<T> {
  windowLabel: string;
  payload: T;
}

export function emitToPages(event: string, payload?: unknown): Promise<void> {
  return emit(event, { windowLabel: windowLabelOrUnknown(), payload }).catch((error: unknown) => {
    console.error(`Failed to send ${event}:`, error);
  });
}

export function unwrapMessage<T>(message: unknown): PageMessage<T> | null {
  if (!message || typeof message !== "object") return null;
  const { windowLabel, payload } = message as Partial<PageMessage<T>>;
  return typeof windowLabel === "string" ? { windowLabel, payload: payload as T } : null;
}

// The main page applies what other windows send, the history page likewise;
// the quick-paste page applies none.
export function appliesToPage(receiver: PageKind, sender: string): boolean {
  return (receiver === "history" && sender !== "history") || (receiver === "main" && sender !== "main");
}

// Listens to one page-to-page event, unwrapped and filtered by the rule above.
export function listenToPages<T>(receiver: PageKind, event: string, handler: (payload: T) => void): Promise<UnlistenFn> {
  return listen<unknown>(event, ({ payload }) => {
    const message = unwrapMessage<T>(payload);
    if (message && appliesToPage(receiver, message.windowLabel)) handler(message.payload);
  });
}
