import { afterEach, describe, expect, it, vi } from "vitest";

afterEach(() => vi.resetModules());

describe("navigation", () => {
  it("a path asked for before the router is there reaches the router once it is", async () => {
    const { navigateTo, setNavigator } = await import("./navigation");
    navigateTo("/menu");
    expect(location.pathname).toBe("/menu");
    const navigate = vi.fn();
    setNavigator(navigate);
    expect(navigate).toHaveBeenCalledExactlyOnceWith("/menu", { replace: true });
    navigateTo("/history");
    expect(navigate).toHaveBeenLastCalledWith("/history", { replace: true });
    setNavigator(vi.fn());
    expect(navigate).toHaveBeenCalledTimes(2);
  });
});
