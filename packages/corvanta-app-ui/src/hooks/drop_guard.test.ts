import { describe, expect, it } from "vitest";
import { isGuardedDrop } from "./drop_guard";

describe("the drop guard", () => {
  it.each([
    ["a drop zone", () => Object.assign(document.createElement("div"), { className: "drop-zone" }), false, false],
    ["a text field on Linux", () => document.createElement("textarea"), false, false],
    ["a text field on Windows", () => document.createElement("input"), true, true],
    ["anything else", () => document.createElement("div"), false, true],
  ])("a drop on %s is guarded: %s", (_name, target, isWindows, guarded) => {
    expect(isGuardedDrop(target(), isWindows)).toBe(guarded);
  });
});
