import { describe, expect, it } from "vitest";
import { buildErrorReport, errorMessage } from "./error_report";

class Odd {
  readonly kind = "odd";
}

describe("error reports", () => {
  it.each([
    ["an error", new Error("boom"), "boom"],
    ["a long text is cut to 300 characters", "x".repeat(500), "x".repeat(300)],
    ["a number", 42, "42"],
    ["a boolean", false, "false"],
    ["null", null, "null"],
    ["an object", new Odd(), "object Odd"],
    ["undefined, whose constructor cannot be read", undefined, "unknown value"],
  ])("%s", (_name, value, message) => {
    expect(errorMessage(value)).toBe(message);
  });

  it("names the stack, components, cause, window, build and system", () => {
    const error = new Error("outer", { cause: "inner" });
    const report = buildErrorReport(error, {
      componentStack: "\n    at View", path: "/history", reactVersion: "19.3.1", userAgent: "UA", windowLabel: "main",
      os: "linux", deviceId: "d1", language: "de",
    });
    expect(report).toMatchObject({ name: "", errorMessage: "outer", appVersion: "0.8.0", isError: true, appOs: "unknown", deviceId: "d1", appLanguage: "de" });
    const lines = report.componentStack.split("\n");
    expect(lines).toContain("Components:");
    expect(lines).toContain("Cause: Thrown value (not an Error): inner");
    expect(lines).toContain("Window: main, page: /history");
    expect(lines).toContain("Build: 0.8.0 (e49dcc849e16), React 19.3.1");
    expect(lines.at(-1)).toBe("System: UA");
  });
});
