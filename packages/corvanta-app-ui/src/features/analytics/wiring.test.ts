import { beforeEach, describe, expect, it, vi } from "vitest";

const track = vi.fn();
const trackDaily = vi.fn();
vi.mock("./track", () => ({ track, trackDaily }));

const { clipsHooks } = await import("../clips/commands");
const { searchHooks } = await import("../search/store");
const { tourHooks } = await import("../tours/tour_store");

beforeEach(() => { track.mockClear(); trackDaily.mockClear(); });

describe("the screens' usage events reach the analytics", () => {
  it.each([
    ["Clip Copy", () => clipsHooks.track("Clip Copy"), ["Clip Copy", "clip_copy"]],
    ["Clip Starred", () => clipsHooks.track("Clip Starred"), ["Clip Starred", "clip_starred"]],
    ["Search Used", () => searchHooks.searchUsed(), ["Search Used", "search_used"]],
  ])("%s counts once a day under its bucket", (_name, fire, expected) => {
    fire();
    expect(trackDaily).toHaveBeenCalledWith(...expected);
    expect(track).not.toHaveBeenCalled();
  });

  it.each([
    ["Clip Created", () => clipsHooks.track("Clip Created"), ["Clip Created"]],
    ["Tour Completed", () => tourHooks.completed("NAVBAR_TOUR"), ["Tour Completed", { props: { tour: "NAVBAR_TOUR" } }]],
  ])("%s is posted each time", (_name, fire, expected) => {
    fire();
    expect(track).toHaveBeenCalledWith(...expected);
    expect(trackDaily).not.toHaveBeenCalled();
  });
});
