// Events between pages carry the sender's window label around their payload,
// so that a page never applies its own broadcast.
import { emit, listen, windowLabelOrUnknown, type UnlistenFn } from "../bridge";
import type { PageEventMap } from "../bridge/events";
import type { PageKind } from "../bridge/page_kind";

export interface PageMessage<T> {
  windowLabel: string;
  payload: T;
}

// The page events whose rows are messages, and what such a message carries.
export type PageMessageName = { [K in keyof PageEventMap]: PageEventMap[K] extends PageMessage<unknown> ? K : never }[keyof PageEventMap] & string;
export type MessagePayload<K extends PageMessageName> = PageEventMap[K] extends PageMessage<infer T> ? T : never;
type PayloadArgs<K extends PageMessageName> = undefined extends MessagePayload<K> ? [payload?: MessagePayload<K>] : [payload: MessagePayload<K>];

const emitMessage = emit as (event: PageMessageName, message: PageMessage<unknown>) => Promise<void>;

export function emitToPages<K extends PageMessageName>(event: K, ...[payload]: PayloadArgs<K>): Promise<void> {
  return emitMessage(event, { windowLabel: windowLabelOrUnknown(), payload }).catch((error: unknown) => {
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
export function listenToPages<K extends PageMessageName>(receiver: PageKind, event: K, handler: (payload: MessagePayload<K>) => void): Promise<UnlistenFn> {
  return listen(event, ({ payload }) => {
    const message = unwrapMessage<MessagePayload<K>>(payload);
    if (message && appliesToPage(receiver, message.windowLabel)) handler(message.payload);
  });
}
