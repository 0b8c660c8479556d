// The two small windows the front end opens itself, into which the user
// drags a path or an image from the desktop.
import {
  call, centerWindow, createWebviewWindow, destroyWindow, focusWindow, onFileDrop, onWindowCloseRequested, setCursorVisible,
  setWindowSize, showWindowOf, type UnlistenFn,
} from "../../bridge";
import { texts } from "../../i18n/service";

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

// The open zone of each label: opening it again replaces the earlier one, so
// that a drop never reaches an editor that is gone.
const openZones = new Map<string, () => void>();

// Opens the window; answers a function that closes it, or null when the
// window could not be made.
export async function openDropZone(kind: DropZoneKind, options: DropZoneOptions): Promise<(() => void) | null> {
  const label = dropZoneLabel(kind);
  openZones.get(label)?.();
  const stops: Promise<UnlistenFn>[] = [];
  let closed = false;
  const stopListening = () => {
    closed = true;
    stops.splice(0).forEach((stop) => void stop.then((unlisten) => unlisten()));
    if (openZones.get(label) === close) openZones.delete(label);
  };
  const close = () => {
    stopListening();
    void destroyWindow(label).catch(() => {});
  };
  openZones.set(label, close);
  stops.push(onFileDrop(label, (paths) => {
    if (closed || !paths[0]) return;
    stopListening();
    void handleDrop(kind, paths, options);
  }));
  // The shell closes the window the user closes; the popover closes with it.
  stops.push(onWindowCloseRequested(label, () => {
    if (closed) return;
    stopListening();
    options.onDone();
  }));
  try {
    // A window left over from a page that reloaded meanwhile goes first.
    await destroyWindow(label).catch(() => {});
    await createWebviewWindow(label, {
      url: `${label}.html?${texts.language}`, title: texts.t("Drop Zone", { ns: "common" }),
      width: DROP_ZONE_SIZE.width, height: DROP_ZONE_SIZE.height, skipTaskbar: true, alwaysOnTop: true,
      dragDropEnabled: true, decorations: true, resizable: false, minimizable: false, visible: false, center: true,
      titleBarStyle: "visible", useHttpsScheme: true,
    });
    await prepareWindow(label);
  } catch (error) {
    console.error("Failed to open the drop zone:", error);
    close();
    return null;
  }
  return close;
}
