import { describe, expect, it, vi } from "vitest";
import { installFakeBackend, settle } from "../test/fake_backend";
import { askAtOpening, openingAnswered, whenWindowOpens } from "./quickpaste_startup";

describe("a quick-paste page built ahead of time", () => {
  it.each([
    ["the question says open", true, false],
    ["the event says open", false, true],
    ["both say open", true, true],
  ])("starts once when %s", async (_name, openNow, eventComes) => {
    const backend = installFakeBackend("quickpaste");
    backend.on("is_quickpaste_open", () => openNow);
    const started = vi.fn();
    void whenWindowOpens().then(started);
    await settle();
    if (eventComes) backend.deliver("quickpaste-opened", null);
    await settle();
    expect(started).toHaveBeenCalledOnce();
  });

  it("waits while the window is closed", async () => {
    const backend = installFakeBackend("quickpaste");
    backend.on("is_quickpaste_open", () => false);
    const started = vi.fn();
    void whenWindowOpens().then(started);
    await settle();
    expect(started).not.toHaveBeenCalled();
  });

  it("mounts without its rows when they do not come within the wait", async () => {
    vi.useFakeTimers();
    vi.spyOn(console, "error").mockImplementation(() => {});
    const backend = installFakeBackend("quickpaste");
    backend.on("get_clipboard_history", () => new Promise(() => {}));
    askAtOpening();
    const mounts = vi.fn();
    void openingAnswered().then(mounts);
    await vi.advanceTimersByTimeAsync(249);
    expect(mounts).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(mounts).toHaveBeenCalledOnce();
    vi.useRealTimers();
  });
});
