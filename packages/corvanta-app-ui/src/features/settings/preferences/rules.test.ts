import { describe, expect, it } from "vitest";
import { clampDimension, delayLabel, isBoardSizeKey, resetBoardSizes, templateNameExists } from "./rules";

describe("preferences rules", () => {
  it.each([[300, "0.3 seconds"], [800, "0.8 seconds"], [1000, "1 second"], [2500, "2.5 seconds"], [5000, "5 seconds"]])(
    "labels the delay %i as %s", (ms, label) => {
      expect(delayLabel(ms)).toBe(label);
    });

  it("pulls dimensions into range", () => {
    expect([clampDimension(900, 100, 800), clampDimension(40, 100, 600), clampDimension(333, 100, 800)]).toEqual([800, 100, 333]);
  });

  it("removes only the board size keys", () => {
    localStorage.clear();
    for (const key of ["PanelGroup:sizes:ClipsDashboard", "PanelGroup:sizes:tab-1-panel-group-2", "PanelGroup:sizes:other", "ui-store"]) {
      localStorage.setItem(key, "1");
    }
    expect(resetBoardSizes()).toBe(2);
    expect(Object.keys(localStorage).toSorted()).toEqual(["PanelGroup:sizes:other", "ui-store"]);
    expect(isBoardSizeKey("PanelGroup:sizes:tab-1-panel-group-x")).toBe(false);
  });

  it("compares template names trimmed and without case", () => {
    const templates = [{ id: "1", name: "signature", value: "", isEnabled: true }];
    expect(templateNameExists(templates, " Signature ")).toBe(true);
    expect(templateNameExists(templates, "email")).toBe(false);
  });
});
