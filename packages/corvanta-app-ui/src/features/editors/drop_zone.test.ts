import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../i18n/service";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { handleDrop, openDropZone } from "./drop_zone";

let backend: FakeBackend;
const drop = (label: string, paths: string[]) => backend.deliver("corvanta://drag-drop", { label, paths });

beforeAll(async () => {
  await startTextService("en");
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
});

function pathZone() {
  const onPath = vi.fn<(path: string) => void>();
  const onDone = vi.fn<() => void>();
  return { onPath, onDone };
}

describe("drop-zone windows", () => {
  it("opens its window hidden, then prepares and shows it, and hands over the first dropped path once", async () => {
    const zone = pathZone();
    expect(await openDropZone("path", zone)).not.toBeNull();
    expect(backend.argsOf("plugin:webview|create_webview_window")).toEqual([{ options: expect.objectContaining({
      label: "drop-path", url: "drop-path.html?en", width: 260, height: 260, visible: false, dragDropEnabled: true, alwaysOnTop: true,
    }) }]);
    expect(backend.commands().filter((name) => name.startsWith("plugin:window|"))).toEqual([
      "plugin:window|destroy", "plugin:window|set_cursor_visible", "plugin:window|set_focus", "plugin:window|set_size",
      "plugin:window|center", "plugin:window|show",
    ]);

    drop("drop-image", ["/elsewhere.png"]);
    drop("drop-path", []);
    await settle();
    expect(zone.onPath).not.toHaveBeenCalled();
    drop("drop-path", ["/home/me/Documents", "/tmp"]);
    drop("drop-path", ["/second"]);
    await settle();
    expect(zone.onPath.mock.calls).toEqual([["/home/me/Documents"]]);
    expect(zone.onDone).toHaveBeenCalledOnce();
    expect(backend.argsOf("plugin:window|destroy").at(-1)).toEqual({ label: "drop-path" });
  });

  it("closes the popover when the user closes the window, and ignores drops after", async () => {
    const zone = pathZone();
    await openDropZone("path", zone);
    backend.deliver("corvanta://close-requested", { label: "drop-image" });
    await settle();
    expect(zone.onDone).not.toHaveBeenCalled();
    backend.deliver("corvanta://close-requested", { label: "drop-path" });
    drop("drop-path", ["/late"]);
    await settle();
    expect(zone.onDone).toHaveBeenCalledOnce();
    expect(zone.onPath).not.toHaveBeenCalled();
  });

  it("a second opening replaces the first, and a window that cannot be made leaves nothing listening", async () => {
    const first = pathZone();
    const second = pathZone();
    await openDropZone("path", first);
    await openDropZone("path", second);
    drop("drop-path", ["/x"]);
    await settle();
    expect(first.onPath).not.toHaveBeenCalled();
    expect(second.onPath).toHaveBeenCalledWith("/x");

    const failing = pathZone();
    backend.fail("plugin:webview|create_webview_window", "Unknown window label");
    expect(await openDropZone("path", failing)).toBeNull();
    drop("drop-path", ["/y"]);
    await settle();
    expect(failing.onPath).not.toHaveBeenCalled();
    expect(failing.onDone).not.toHaveBeenCalled();
  });
});

describe("a drop", () => {
  it("on an image uses only the first path, and a drop without paths is ignored", async () => {
    const onDone = vi.fn();
    expect(await handleDrop("image", [], { itemId: "i1", onDone })).toBe(false);
    expect(await handleDrop("image", ["/a.png", "/b.png"], { itemId: "i1", onDone })).toBe(true);
    expect(backend.argsOf("add_image_to_item_id")).toEqual([{ itemId: "i1", imagePath: "/a.png" }]);
    expect(backend.argsOf("plugin:window|destroy")).toEqual([{ label: "drop-image" }]);
    expect(onDone).toHaveBeenCalledOnce();
  });
});
