import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBackend, type FakeBackend } from "../../../test/fake_backend";
import { initialSignals, signalStore } from "../../../state/signal_store";
import { startIdleLock } from "./idle_lock";

let backend: FakeBackend;

beforeEach(() => {
  vi.useFakeTimers();
  backend = installFakeBackend("main");
  signalStore.setState(initialSignals(), true);
});

afterEach(() => vi.useRealTimers());

describe("the idle lock", () => {
  it("locks after the chosen minutes without activity, and activity here or in the other window restarts it", async () => {
    const stop = startIdleLock("main", 2);
    await vi.advanceTimersByTimeAsync(90_000);
    window.dispatchEvent(new Event("keydown"));
    await vi.advanceTimersByTimeAsync(1_000);
    expect(backend.emitted("user-activity")).toEqual([{ windowLabel: "main", payload: undefined }]);
    await vi.advanceTimersByTimeAsync(100_000);
    backend.deliver("user-activity", { windowLabel: "history" });
    await vi.advanceTimersByTimeAsync(100_000);
    expect(signalStore.getState().isAppLocked).toBe(false);
    await vi.advanceTimersByTimeAsync(20_000);
    expect(signalStore.getState().isAppLocked).toBe(true);
    stop();
  });
});
