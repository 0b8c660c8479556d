import { act, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { slot, subscription, useSlot } from "./subscription";

describe("a subscription", () => {
  it("reaches every listener until it unsubscribes, past one that throws", () => {
    const changed = subscription<[id: string]>();
    const first = vi.fn();
    const second = vi.fn();
    const failing = vi.spyOn(console, "error").mockImplementation(() => {});
    changed.subscribe(() => {
      throw new Error("broken listener");
    });
    const stopFirst = changed.subscribe(first);
    changed.subscribe(second);
    changed.emit("a");
    stopFirst();
    changed.emit("b");
    expect(first.mock.calls).toEqual([["a"]]);
    expect(second.mock.calls).toEqual([["a"], ["b"]]);
    expect(failing).toHaveBeenCalledTimes(2);
    failing.mockRestore();
  });

  it("counts one function added twice as two listeners", () => {
    const changed = subscription();
    const listener = vi.fn();
    const stop = changed.subscribe(listener);
    changed.subscribe(listener);
    stop();
    changed.emit();
    expect(listener).toHaveBeenCalledOnce();
  });
});

describe("a slot", () => {
  it("re-renders its readers when filled and puts back the earlier value when emptied", () => {
    const label = slot<string | null>(null);
    function Reader() {
      return <span data-testid="reader">{useSlot(label) ?? "empty"}</span>;
    }
    render(<Reader />);
    expect(screen.getByTestId("reader").textContent).toBe("empty");
    let restore = () => {};
    act(() => {
      restore = label.fill("audio");
    });
    expect(screen.getByTestId("reader").textContent).toBe("audio");
    act(() => restore());
    expect(screen.getByTestId("reader").textContent).toBe("empty");
  });

  it("keeps a later fill when an earlier one is taken back", () => {
    const value = slot("none");
    const takeBackFirst = value.fill("first");
    value.fill("second");
    takeBackFirst();
    expect(value.get()).toBe("second");
  });
});
