import { invoke } from "./invoke";
import { NATIVE_EVENT } from "./native";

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
export async function listen<T>(event: string, handler: EventHandler<T>): Promise<UnlistenFn> {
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

export function emit(event: string, payload?: unknown): Promise<void> {
  return invoke("plugin:event|emit", { event, payload });
}

export function emitTo(target: string, event: string, payload?: unknown): Promise<void> {
  return invoke("plugin:event|emit_to", { target, event, payload });
}
