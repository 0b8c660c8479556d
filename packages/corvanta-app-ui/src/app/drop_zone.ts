// The two small windows the front end opens itself, into which the user
// drags a path or an image from the desktop.
import {
  call, centerWindow, createWebviewWindow, destroyWindow, focusWindow, onFileDrop, setCursorVisible, setWindowSize,
  showWindowOf, type UnlistenFn,
} from "../bridge";
import { texts } from "../i18n/service";

export type DropZoneKind = "path" | "image";

export interface DropZoneOptions {
  // The edited item, for the image drop zone.
  itemId?: string;
  // The path drop zone hands its path to the editor.
  onPath?: (path: string) => void;
  // Closes the popover that opened the window.
  onDone: () => void;
}

export const DROP_ZONE_SIZE = { width: 260, height: 260 };

export function dropZoneLabel(kind: DropZoneKind): string {
  return kind === "path" ? "drop-path" : "drop-image";
}

async function prepareWindow(label: string) {
  await setCursorVisible(false, label);
  await focusWindow(label);
  await setWindowSize(DROP_ZONE_SIZE, label);
  await centerWindow(label);
  await showWindowOf(label);
}

// Takes the first dropped path; a drop without paths is ignored.
export async function handleDrop(kind: DropZoneKind, paths: string[], options: DropZoneOptions): Promise<boolean> {
  const path = paths[0];
  if (!path) return false;
  if (kind === "path") options.onPath?.(path);
  else if (options.itemId) await call("add_image_to_item_id", { itemId: options.itemId, imagePath: path });
  options.onDone();
  await destroyWindow(dropZoneLabel(kind)).catch(() => {});
  return true;
}

// Opens the window; answers a function that closes it, or null when the
// window could not be made.
export async function openDropZone(kind: DropZoneKind, options: DropZoneOptions): Promise<(() => void) | null> {
  const label = dropZoneLabel(kind);
  try {
    await createWebviewWindow(label, {
      url: `${label}.html?${texts.language}`, title: texts.t("Drop Zone", { ns: "common" }),
      width: DROP_ZONE_SIZE.width, height: DROP_ZONE_SIZE.height, skipTaskbar: true, alwaysOnTop: true,
      dragDropEnabled: true, decorations: true, resizable: false, minimizable: false, visible: false, center: true,
      titleBarStyle: "visible", useHttpsScheme: true,
    });
    await prepareWindow(label);
  } catch (error) {
    console.error("Failed to open the drop zone:", error);
    return null;
  }
  let stop: UnlistenFn | undefined;
  stop = await onFileDrop(label, (paths) => {
    void handleDrop(kind, paths, options).then((handled) => {
      if (handled) void stop?.();
    });
  });
  return () => {
    void stop?.();
    void destroyWindow(label).catch(() => {});
  };
}
