import { describe, expect, it } from "vitest";
import { retryDelay } from "./query_client";

describe("the query cache", () => {
  it.each([[0, 2000], [1, 4000], [2, 8000], [4, 30000], [9, 30000]])("retry %i waits %i ms", (attempt, ms) => {
    expect(retryDelay(attempt)).toBe(ms);
  });
});
