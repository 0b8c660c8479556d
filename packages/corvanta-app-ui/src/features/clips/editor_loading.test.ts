// The dashboard names the editors but loads them only with the first clip
// opened for editing: most sessions never edit one.
import { afterEach, describe, expect, it, vi } from "vitest";
import { hasClipEditor, loadClipEditor, setClipEditor, setClipEditorLoader } from "../../entities/clips/editor_seam";

const { loads } = vi.hoisted(() => ({ loads: vi.fn() }));
vi.mock("../editors/register", () => {
  loads();
  return {};
});

afterEach(() => {
  setClipEditor(null);
  setClipEditorLoader(null);
});

describe("loading the clip editors", () => {
  it("waits for the first edit, then loads them once", async () => {
    await import("./ClipsDashboard");
    expect(loads).not.toHaveBeenCalled();
    expect(hasClipEditor()).toBe(true);
    void loadClipEditor();
    await loadClipEditor();
    expect(loads).toHaveBeenCalledTimes(1);
  });

  it("tries again after a failed load, and not at all once an editor is plugged in", async () => {
    const load = vi.fn().mockRejectedValueOnce(new Error("gone")).mockResolvedValue({});
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    setClipEditorLoader(load);
    await loadClipEditor();
    expect(logged).toHaveBeenCalled();
    await loadClipEditor();
    expect(load).toHaveBeenCalledTimes(2);
    setClipEditor(() => null);
    await loadClipEditor();
    expect(load).toHaveBeenCalledTimes(2);
    logged.mockRestore();
  });
});
