import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBackend } from "../test/fake_backend";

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

  it("navigate-main to the current path neither shows nor focuses the window", async () => {
    const backend = installFakeBackend("main");
    const { onNavigateMain, setNavigator } = await import("./navigation");
    const navigate = vi.fn();
    setNavigator(navigate);
    history.replaceState(null, "", "/history");
    await onNavigateMain({ location: "/history", isSetFocus: true });
    expect(backend.sent).toEqual([]);
    await onNavigateMain({ location: "/menu", isSetFocus: true });
    expect(backend.commands()).toEqual(["plugin:window|show", "plugin:window|set_focus"]);
    expect(navigate).toHaveBeenCalledWith("/menu", { replace: true });
  });
});
