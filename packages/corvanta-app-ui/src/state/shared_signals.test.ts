import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBackend, settle, type FakeBackend } from "../test/fake_backend";
import { initialSignals, setSignal, signalStore } from "./signal_store";
import { applySignal, listenToSignals, watchSignals } from "./shared_signals";

let backend: FakeBackend;

beforeEach(() => {
  signalStore.setState(initialSignals(), true);
  backend = installFakeBackend("main");
});

describe("shared signals", () => {
  it("broadcasts a change made here, but not one received", async () => {
    const stop = watchSignals();
    setSignal("isCreatingMenuItem", true);
    await applySignal("main", { signal: "isCreatingMenuItem", value: false });
    stop();
    expect(backend.emitted("signal-store-sync")).toEqual([{ windowLabel: "main", payload: { signal: "isCreatingMenuItem", value: true } }]);
  });

  it.each([
    ["history", "history", false],
    ["history", "main", true],
    ["main", "main", false],
    ["main", "quickpaste", true],
    ["quickpaste", "main", false],
  ])("a %s page applies a message from %s: %s", async (receiver, sender, applied) => {
    const stop = await listenToSignals(receiver as "main");
    backend.deliver("signal-store-sync", { windowLabel: sender, payload: { signal: "isAppLocked", value: true } });
    await settle();
    await stop();
    expect(signalStore.getState().isAppLocked).toBe(applied);
  });

  it("compares history id lists by their entries", async () => {
    signalStore.setState({ createClipHistoryItemIds: ["a", "b"] });
    expect(await applySignal("history", { signal: "createClipHistoryItemIds", value: ["a", "b"] })).toBe(false);
    expect(await applySignal("history", { signal: "createClipHistoryItemIds", value: ["b", "a"] })).toBe(true);
  });

  it("shows the history route in the main window before it shows a large view", async () => {
    await applySignal("main", { signal: "showLargeViewHistoryId", value: "h1" });
    expect(backend.emitted("navigate-main")).toEqual([{ location: "/history" }]);
    expect(signalStore.getState().showLargeViewHistoryId).toBe("h1");
  });

  it.each([
    [false, false, true],
    [true, true, true],
    [true, false, false],
  ])("a hidden or minimised main window is shown before clips are made (visible %s, minimised %s, shown %s)",
    async (visible, minimized, shown) => {
      backend.on("plugin:window|is_visible", () => visible);
      backend.on("plugin:window|is_minimized", () => minimized);
      await applySignal("main", { signal: "createClipHistoryItemIds", value: ["h1"] });
      expect(backend.commands().includes("show_window")).toBe(shown);
    });
});
