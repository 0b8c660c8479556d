import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const track = vi.fn();
const trackDaily = vi.fn();
vi.mock("./track", () => ({ track, trackDaily }));

const { clipUsed, globalSearchUsed, tourCompleted } = await import("../../state/page_subscriptions");
const { countScreenUses } = await import("./screen_uses");

let stops: Array<() => void> = [];
beforeEach(() => { track.mockClear(); trackDaily.mockClear(); stops = countScreenUses(); });
afterEach(() => stops.forEach((stop) => stop()));

describe("the screens' usage events reach the analytics", () => {
  it.each([
    ["Clip Copy", () => clipUsed.emit("Clip Copy"), ["Clip Copy", "clip_copy"]],
    ["Clip Starred", () => clipUsed.emit("Clip Starred"), ["Clip Starred", "clip_starred"]],
    ["Search Used", () => globalSearchUsed.emit(), ["Search Used", "search_used"]],
    ["Text Copy", () => clipUsed.emit("Text Copy"), ["Text Copy", "text_copy"]],
  ])("%s counts once a day under its bucket", (_name, fire, expected) => {
    fire();
    expect(trackDaily).toHaveBeenCalledWith(...expected);
    expect(track).not.toHaveBeenCalled();
  });

  it.each([
    ["Clip Created", () => clipUsed.emit("Clip Created"), ["Clip Created"]],
    ["Collection Created", () => clipUsed.emit("Collection Created"), ["Collection Created"]],
    ["Tour Completed", () => tourCompleted.emit("NAVBAR_TOUR"), ["Tour Completed", { props: { tour: "NAVBAR_TOUR" } }]],
  ])("%s is posted each time", (_name, fire, expected) => {
    fire();
    expect(track).toHaveBeenCalledWith(...expected);
    expect(trackDaily).not.toHaveBeenCalled();
  });
});
