import { describe, expect, it } from "vitest";
import { stepFontSize } from "./ui_store";

describe("the font size", () => {
  it.each([
    ["100%", "up", "105%"], ["125%", "up", "125%"], ["85%", "down", "85%"], ["110%", "reset", "100%"], ["90%", "down", "85%"],
  ] as const)("%s stepped %s is %s", (from, step, to) => {
    expect(stepFontSize(from, step)).toBe(to);
  });
});
