import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useAutoHide, zoneOf, type Edge, type Zone } from "./auto_hide";

const panel = { left: 100, right: 400, top: 50, bottom: 650 };

describe("the bars' zones", () => {
  it.each<[string, Edge, number, number, Zone]>([
    ["far above the foot bar", "bottom", 200, 500, "outside"],
    ["48 px above the bottom is the foot bar", "bottom", 200, 602, "bar"],
    ["10 px above the bottom is still the bar", "bottom", 200, 640, "bar"],
    ["closer is the edge", "bottom", 200, 645, "edge"],
    ["below the panel is the edge", "bottom", 200, 660, "edge"],
    ["12 px beside the panel still counts", "bottom", 412, 645, "edge"],
    ["13 px beside it does not", "bottom", 413, 645, "outside"],
    ["the search bar's edge starts 16 px above the panel", "top", 200, 40, "edge"],
    ["then its bar", "top", 200, 60, "bar"],
    ["beyond the bar's height is outside", "top", 200, 103, "outside"],
  ])("%s", (_name, edge, x, y, zone) => {
    expect(zoneOf(edge, x, y, panel)).toBe(zone);
  });

  it("takes the measured search bar height", () => {
    expect(zoneOf("top", 200, 80, panel, 40)).toBe("outside");
  });
});

describe("an auto-hiding foot bar", () => {
  afterEach(() => vi.useRealTimers());
  const move = (x: number, y: number) => act(() => { window.dispatchEvent(new MouseEvent("pointermove", { clientX: x, clientY: y })); });

  function mount(held = false) {
    const element = document.createElement("div");
    element.getBoundingClientRect = () => ({ ...panel, x: 100, y: 50, width: 300, height: 600, toJSON: () => ({}) });
    return renderHook(({ isHeld }) => useAutoHide(true, "bottom", { current: element }, isHeld), { initialProps: { isHeld: held } });
  }

  it("shows after the pointer rests 150 ms at the edge and hides when it moves away", () => {
    vi.useFakeTimers();
    const { result } = mount();
    expect(result.current).toBe(false);
    move(200, 645);
    act(() => { vi.advanceTimersByTime(149); });
    expect(result.current).toBe(false);
    act(() => { vi.advanceTimersByTime(1); });
    expect(result.current).toBe(true);
    move(200, 620);
    expect(result.current).toBe(true);
    move(200, 300);
    expect(result.current).toBe(false);
  });

  it("never shows when the pointer only passes the edge, and stays shown while held", () => {
    vi.useFakeTimers();
    const { result, rerender } = mount();
    move(200, 645);
    act(() => { vi.advanceTimersByTime(100); });
    move(200, 620);
    act(() => { vi.advanceTimersByTime(200); });
    expect(result.current).toBe(false);
    rerender({ isHeld: true });
    expect(result.current).toBe(true);
  });

  it("hides 600 ms after the pointer leaves the window", () => {
    vi.useFakeTimers();
    const { result } = mount();
    move(200, 645);
    act(() => { vi.advanceTimersByTime(150); });
    act(() => { document.documentElement.dispatchEvent(new MouseEvent("mouseleave")); });
    act(() => { vi.advanceTimersByTime(599); });
    expect(result.current).toBe(true);
    act(() => { vi.advanceTimersByTime(1); });
    expect(result.current).toBe(false);
  });
});

describe("an auto-hiding search bar held by its field or a search", () => {
  afterEach(() => vi.useRealTimers());

  function mount() {
    const element = document.createElement("div");
    element.getBoundingClientRect = () => ({ ...panel, x: 100, y: 50, width: 300, height: 600, toJSON: () => ({}) });
    return renderHook(({ isHeld }) => useAutoHide(true, "top", { current: element }, isHeld, undefined, 600), { initialProps: { isHeld: true } });
  }
  const pointer = (type: string) => act(() => { window.dispatchEvent(new MouseEvent(type)); });

  it("stays 600 ms after the hold ends", () => {
    vi.useFakeTimers();
    const { result, rerender } = mount();
    rerender({ isHeld: false });
    act(() => { vi.advanceTimersByTime(599); });
    expect(result.current).toBe(true);
    act(() => { vi.advanceTimersByTime(1); });
    expect(result.current).toBe(false);
  });

  it("stays until a mouse button held then is let go, and a new hold starts afresh", () => {
    vi.useFakeTimers();
    const { result, rerender } = mount();
    pointer("pointerdown");
    rerender({ isHeld: false });
    act(() => { vi.advanceTimersByTime(2000); });
    expect(result.current).toBe(true);
    pointer("pointerup");
    expect(result.current).toBe(false);
    rerender({ isHeld: true });
    rerender({ isHeld: false });
    act(() => { vi.advanceTimersByTime(300); });
    rerender({ isHeld: true });
    act(() => { vi.advanceTimersByTime(600); });
    expect(result.current).toBe(true);
  });
});
