// The template's clipboard field in the fill panel: the clipboard's text,
// read when the panel opens and again after every capture.
import { useEffect, useState } from "react";
import { CAPTURE_EVENT } from "../history";
import { listen } from "../../bridge/events";
import { call } from "../../bridge";

export const READ_CLIPBOARD = "plugin:clipboard-manager|read_text";

export const isClipboardField = (field: { label: string }) => field.label.trim().toLowerCase() === "clipboard";

async function readClipboard(): Promise<string> {
  try {
    const text = await call(READ_CLIPBOARD);
    return typeof text === "string" ? text : "";
  } catch (error) {
    console.error("Failed to read the clipboard:", error);
    return "";
  }
}

// The clipboard's text while `active`; null until it was read.
export function useClipboardText(active: boolean): string | null {
  const [text, setText] = useState<string | null>(null);
  useEffect(() => {
    if (!active) return;
    let live = true;
    const read = () => void readClipboard().then((found) => { if (live) setText(found); });
    read();
    const stop = listen(CAPTURE_EVENT, ({ payload }) => { if (payload === "clipboard update") read(); });
    return () => {
      live = false;
      void stop.then((unlisten) => unlisten()).catch(() => {});
    };
  }, [active]);
  return text;
}
