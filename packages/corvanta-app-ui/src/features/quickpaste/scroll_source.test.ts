import { describe, expect, it } from "vitest";
import { ScrollSource } from "./scroll_source";

type Step = ["page" | "wheel" | "press" | "release" | "scroll", number];

function run(steps: Step[]) {
  let now = 0;
  const source = new ScrollSource(() => now);
  const answers: boolean[] = [];
  for (const [what, at] of steps) {
    now = at;
    if (what === "page") source.pageScrolled();
    else if (what === "wheel") source.wheel();
    else if (what === "press") source.pointer(true);
    else if (what === "release") source.pointer(false);
    else answers.push(source.scrolled());
  }
  return { source, answers, at: (time: number) => { now = time; return source.isUserScrolling(); } };
}

describe("telling the user's scrolling from the page's", () => {
  it.each<[string, Step[], boolean]>([
    ["right after a keyboard scroll: the page's", [["page", 0], ["scroll", 10]], false],
    ["just before 500 ms: still the page's", [["page", 0], ["scroll", 499]], false],
    ["from 500 ms on: the user's", [["page", 0], ["scroll", 500]], true],
    ["after a wheel turn, even right after a key: the user's", [["page", 0], ["wheel", 10], ["scroll", 20]], true],
    ["after a pointer press, even right after a key: the user's", [["page", 0], ["press", 10], ["scroll", 20]], true],
    ["with no keyboard scroll before: the user's", [["scroll", 0]], true],
    ["after a key that followed a wheel turn: the page's", [["wheel", 0], ["page", 10], ["scroll", 20]], false],
  ])("a scroll event %s", (_name, steps, expected) => {
    expect(run(steps).answers.at(-1)).toBe(expected);
  });

  it.each<[string, Step[], number, boolean]>([
    ["goes on while the user's scroll events come", [["scroll", 0], ["scroll", 100]], 200, true],
    ["is over once they stop", [["scroll", 0], ["scroll", 100]], 250, false],
    ["is not started by the page's own scroll events", [["page", 0], ["scroll", 100], ["scroll", 200]], 210, false],
    ["lasts while a pointer is held, however long", [["press", 0]], 5000, true],
    ["ends after the same pause once the pointer is released", [["press", 0], ["release", 1000]], 1150, false],
    ["ends at a key", [["wheel", 0], ["page", 20]], 30, false],
    ["is off at the start", [], 0, false],
  ])("the user's scrolling %s", (_name, steps, time, expected) => {
    expect(run(steps).at(time)).toBe(expected);
  });
});
