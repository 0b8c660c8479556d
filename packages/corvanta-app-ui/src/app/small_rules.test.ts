import { describe, expect, it, vi } from "vitest";
import { installFakeBackend } from "../test/fake_backend";
import { stepFontSize } from "../state/ui_store";
import { handleDrop } from "../features/editors/drop_zone";
import { isGuardedDrop } from "./drop_guard";
import { retryDelay } from "./query_client";

describe("small rules", () => {
  it.each([[0, 2000], [1, 4000], [2, 8000], [4, 30000], [9, 30000]])("retry %i waits %i ms", (attempt, ms) => {
    expect(retryDelay(attempt)).toBe(ms);
  });

  it.each([
    ["100%", "up", "105%"], ["125%", "up", "125%"], ["85%", "down", "85%"], ["110%", "reset", "100%"], ["90%", "down", "85%"],
  ] as const)("font size %s stepped %s is %s", (from, step, to) => {
    expect(stepFontSize(from, step)).toBe(to);
  });

  it.each([
    ["a drop zone", () => Object.assign(document.createElement("div"), { className: "drop-zone" }), false, false],
    ["a text field on Linux", () => document.createElement("textarea"), false, false],
    ["a text field on Windows", () => document.createElement("input"), true, true],
    ["anything else", () => document.createElement("div"), false, true],
  ])("a drop on %s is guarded: %s", (_name, target, isWindows, guarded) => {
    expect(isGuardedDrop(target(), isWindows)).toBe(guarded);
  });

  it("an image drop uses only the first path, and a drop without paths is ignored", async () => {
    const backend = installFakeBackend("main");
    const onDone = vi.fn();
    expect(await handleDrop("image", [], { itemId: "i1", onDone })).toBe(false);
    expect(await handleDrop("image", ["/a.png", "/b.png"], { itemId: "i1", onDone })).toBe(true);
    expect(backend.argsOf("add_image_to_item_id")).toEqual([{ itemId: "i1", imagePath: "/a.png" }]);
    expect(backend.argsOf("plugin:window|destroy")).toEqual([{ label: "drop-image" }]);
    expect(onDone).toHaveBeenCalledOnce();
  });
});
