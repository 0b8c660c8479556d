// Typed seams between parts of the page that must not import each other
// (a screen and the usage statistics, a store and the text service).
//
// A subscription tells any number of listeners that something happened;
// whoever imports it first creates it, so the order of imports does not
// matter. A slot holds one value that is read during render: components
// re-render when it is filled or emptied.
import { useSyncExternalStore } from "react";

export interface Subscription<A extends unknown[]> {
  // Adds a listener; answers the function that removes it again.
  subscribe(listener: (...args: A) => void): () => void;
  emit(...args: A): void;
}

export function subscription<A extends unknown[] = []>(): Subscription<A> {
  const listeners = new Set<(...args: A) => void>();
  return {
    subscribe(listener) {
      // A wrapper, so one function added twice is two listeners.
      const entry = (...args: A) => listener(...args);
      listeners.add(entry);
      return () => void listeners.delete(entry);
    },
    emit(...args) {
      // A snapshot: a listener may unsubscribe or subscribe others meanwhile.
      for (const listener of Array.from(listeners)) {
        try {
          listener(...args);
        } catch (error) {
          console.error("A listener failed:", error);
        }
      }
    },
  };
}

export interface Slot<T> {
  get(): T;
  // Fills the slot; answers the function that puts back what was there.
  fill(value: T): () => void;
  subscribe(listener: () => void): () => void;
}

export function slot<T>(empty: T): Slot<T> {
  let value = empty;
  const changed = subscription();
  return {
    get: () => value,
    fill(next) {
      const before = value;
      value = next;
      changed.emit();
      return () => {
        if (value !== next) return;
        value = before;
        changed.emit();
      };
    },
    subscribe: (listener) => changed.subscribe(listener),
  };
}

export function useSlot<T>(source: Slot<T>): T {
  return useSyncExternalStore(source.subscribe, source.get, source.get);
}
