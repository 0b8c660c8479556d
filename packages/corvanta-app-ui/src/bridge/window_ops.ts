import { invoke } from "./invoke";
import { listen, type UnlistenFn } from "./events";

// The shell's window operations; without a label they act on the calling
// window.
export interface WindowSize {
  width: number;
  height: number;
}

export function setWindowSize(size: WindowSize, label?: string): Promise<void> {
  return invoke("plugin:window|set_size", { label, size });
}

export function centerWindow(label?: string): Promise<void> {
  return invoke("plugin:window|center", { label });
}

export function showWindowOf(label?: string): Promise<void> {
  return invoke("plugin:window|show", { label });
}

export function focusWindow(label?: string): Promise<void> {
  return invoke("plugin:window|set_focus", { label });
}

export function destroyWindow(label?: string): Promise<void> {
  return invoke("plugin:window|destroy", { label });
}

export function setCursorVisible(visible: boolean, label?: string): Promise<void> {
  return invoke("plugin:window|set_cursor_visible", { label, value: visible });
}

export function isWindowVisible(label?: string): Promise<boolean> {
  return invoke<boolean>("plugin:window|is_visible", { label });
}

export function isWindowMinimized(label?: string): Promise<boolean> {
  return invoke<boolean>("plugin:window|is_minimized", { label });
}

// The title bar's buttons on the calling window.
export function windowButton<T = void>(
  name: "minimize" | "is_maximized" | "maximize" | "unmaximize" | "set_always_on_top", args?: { value: boolean },
): Promise<T> {
  return invoke<T>(`plugin:window|${name}`, args);
}

export function restartProcess(): Promise<void> {
  return invoke("plugin:process|restart");
}

export function openUrl(url: string): Promise<void> {
  return invoke("plugin:opener|open_url", { url });
}

export interface WebviewWindowOptions {
  url: string;
  title: string;
  width: number;
  height: number;
  skipTaskbar?: boolean;
  alwaysOnTop?: boolean;
  dragDropEnabled?: boolean;
  decorations?: boolean;
  resizable?: boolean;
  minimizable?: boolean;
  visible?: boolean;
  center?: boolean;
  titleBarStyle?: string;
  useHttpsScheme?: boolean;
}

// Creates a window of the program's own pages (the drop zones).
export function createWebviewWindow(label: string, options: WebviewWindowOptions): Promise<void> {
  return invoke("plugin:webview|create_webview_window", { options: { label, ...options } });
}

// The shell's event for files dropped onto a window of the given label.
export function onFileDrop(label: string, handler: (paths: string[]) => void): Promise<UnlistenFn> {
  return listen("corvanta://drag-drop", ({ payload }) => {
    if (payload && (payload.label === undefined || payload.label === label)) handler(payload.paths ?? []);
  });
}

// The shell's event when the user closes a window it lets close (a drop zone).
export function onWindowCloseRequested(label: string, handler: () => void): Promise<UnlistenFn> {
  return listen("corvanta://close-requested", ({ payload }) => {
    if (payload?.label === label) handler();
  });
}

// Moves the window with the pointer while the button is held.
export function startDragging(label?: string): Promise<void> {
  return invoke("plugin:window|start_dragging", { label });
}
