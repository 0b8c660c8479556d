// Copying or pasting the selected text, with the paste count-down.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { call } from "../bridge";
import { clipUsed } from "../state/page_subscriptions";
import { settings } from "../state/settings";

export type CopyState = { kind: "idle" } | { kind: "countdown"; seconds: number } | { kind: "copied" } | { kind: "pasted" };

const SETTLE_MS = 800;
const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

export function useCopyPasteText() {
  const [state, setState] = useState<CopyState>({ kind: "idle" });
  const busy = useRef(false);
  const alive = useRef(true);
  useEffect(() => () => void (alive.current = false), []);

  const run = useCallback(async (text: string, paste: boolean) => {
    if (busy.current) return;
    busy.current = true;
    try {
      for (let seconds = paste ? settings().copyPasteDelay : 0; seconds > 0; seconds--) {
        if (alive.current) setState({ kind: "countdown", seconds });
        await wait(1000);
      }
      await wait(SETTLE_MS);
      const answer = paste ? await call("copy_paste", { text, delay: 0 }) : await call("copy_text", { text });
      if (answer === "ok") clipUsed.emit("Text Copy");
      if (answer === "ok" && alive.current) setState({ kind: paste ? "pasted" : "copied" });
    } catch (error) {
      console.error(paste ? "Failed to copy paste text" : "Failed to copy text", error);
      if (alive.current) setState({ kind: "idle" });
    } finally {
      busy.current = false;
    }
  }, []);

  const reset = useCallback(() => setState({ kind: "idle" }), []);
  // Stable across renders, so that watchers keep one subscription.
  const actions = useMemo(() => ({ run, reset, isBusy: () => busy.current }), [run, reset]);
  return { state, actions };
}
