import { invoke } from "./invoke";
import { NATIVE_EVENT } from "./native";
import type { GeneratedEventMap } from "./page_map.generated";

// Events one page sends the others through the back end. Whoever defines such
// an event adds its row here where it defines it, by declaration merging:
//   declare module "../bridge/events" { interface PageEventMap { "my-event": Payload } }
export interface PageEventMap {}

// Every event a page can listen to, with its payload.
export type EventMap = GeneratedEventMap & PageEventMap;
export type EventName = keyof EventMap & string;

export interface BackendEvent<T> {
  event: string;
  payload: T;
}

export type EventHandler<T> = (event: BackendEvent<T>) => void;
export type UnlistenFn = () => Promise<void>;

const handlers = new Map<string, Set<EventHandler<unknown>>>();
let attached = false;

function dispatch(event: Event) {
  const detail = (event as CustomEvent<BackendEvent<unknown>>).detail;
  if (!detail || typeof detail.event !== "string") return;
  for (const handler of handlers.get(detail.event) ?? []) handler(detail);
}

// The back end delivers an event only to pages that listen to it; one
// registration per event name serves every handler of this page.
export async function listen<K extends EventName>(event: K, handler: EventHandler<EventMap[K]>): Promise<UnlistenFn> {
  if (!attached) {
    window.addEventListener(NATIVE_EVENT, dispatch);
    attached = true;
  }
  let set = handlers.get(event);
  if (!set) {
    set = new Set();
    handlers.set(event, set);
    await invoke("plugin:event|listen", { event });
  }
  set.add(handler as EventHandler<unknown>);
  return async () => {
    const current = handlers.get(event);
    if (!current?.delete(handler as EventHandler<unknown>) || current.size > 0) return;
    handlers.delete(event);
    await invoke("plugin:event|unlisten", { event });
  };
}

type PagePayload<K extends keyof PageEventMap> = undefined extends PageEventMap[K] ? [payload?: PageEventMap[K]] : [payload: PageEventMap[K]];

export function emit<K extends keyof PageEventMap & string>(event: K, ...payload: PagePayload<K>): Promise<void> {
  return invoke("plugin:event|emit", { event, payload: payload[0] });
}

export function emitTo<K extends keyof PageEventMap & string>(target: string, event: K, ...payload: PagePayload<K>): Promise<void> {
  return invoke("plugin:event|emit_to", { target, event, payload: payload[0] });
}
