import { cleanup, renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { useCustomIcon } from "./icon_catalogue";

afterEach(cleanup);

// Runs first in its own file, so the catalogue is not loaded yet.
describe("the icon catalogue on demand", () => {
  it("holds an empty slot while it loads, then draws the pictogram; hidden and unnamed items never wait", async () => {
    const hidden = renderHook(() => useCustomIcon("Rocket", "none", 12));
    const unnamed = renderHook(() => useCustomIcon("", "always", 12));
    expect([hidden.result.current, unnamed.result.current]).toEqual(["hidden", null]);
    const named = renderHook(() => useCustomIcon("Rocket", "always", 12));
    expect(named.result.current).toBe("pending");
    await waitFor(() => expect(typeof named.result.current).toBe("object"));
    expect(named.result.current).not.toBeNull();
    expect(renderHook(() => useCustomIcon("NoSuchIcon", "always", 12)).result.current).toBeNull();
  });
});
