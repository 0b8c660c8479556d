import { afterEach } from "vitest";

// A component's delayed state change must not outlive its test: once the
// file's DOM is torn down such a timer throws outside any test. Timers still
// pending after a test are cleared; hooks registered here run after each
// file's own clean-up.
const pending = new Set<ReturnType<typeof setTimeout>>();
const realSet = globalThis.setTimeout;
const realClear = globalThis.clearTimeout;

globalThis.setTimeout = ((run: (...args: unknown[]) => void, ms?: number, ...args: unknown[]) => {
  const timer = realSet((...given: unknown[]) => { pending.delete(timer); run(...given); }, ms, ...args);
  pending.add(timer);
  return timer;
}) as typeof setTimeout;
globalThis.clearTimeout = ((timer: ReturnType<typeof setTimeout> | undefined) => {
  if (timer !== undefined) pending.delete(timer);
  realClear(timer);
}) as typeof clearTimeout;

afterEach(() => {
  for (const timer of pending) realClear(timer);
  pending.clear();
});
