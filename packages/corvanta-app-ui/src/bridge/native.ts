// The only code that touches the native side: the object the back end
// injects into every page of its own scheme.

export interface NativeBridge {
  readonly label: string;
  readonly os: string;
  readonly arch: string;
  // Where usage events go ("https://host"); empty or absent: nowhere.
  readonly statisticsOrigin?: string;
  // Sends one command; resolves with the reply envelope as JSON text.
  post(command: string, args?: unknown): Promise<string>;
}

declare global {
  interface Window {
    __corvantaBridge?: NativeBridge;
    isMainWindow?: boolean;
    isHistoryWindow?: boolean;
    isQuickPasteWindow?: boolean;
    // Set by the back end on a quick-paste window built ahead of time.
    isQuickPastePrepared?: unknown;
    // The Markdown module of the main page, when it has loaded.
    markdown?: { ready: Promise<{ parse(text: string): string }> };
    // The interface language code of this page.
    __locale__?: string;
  }
}

export function nativeBridge(): NativeBridge {
  const bridge = window.__corvantaBridge;
  if (!bridge) throw "The back end is not connected to this page";
  return bridge;
}

// The name of the DOM event through which the back end delivers its events.
export const NATIVE_EVENT = "corvanta:event";
