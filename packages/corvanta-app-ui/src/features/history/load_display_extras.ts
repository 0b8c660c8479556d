// Loads the highlighter (and starts its extra grammars) and the link preview
// cards; once per page, when the first row that needs them is drawn.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { NO_EXTRAS, type DisplayExtras } from "./display_extras";

let loading: Promise<DisplayExtras> | null = null;

export function loadDisplayExtras(): Promise<DisplayExtras> {
  loading ??= Promise.all([import("./CodeHighlight"), import("./LinkHoverPreview")]).then(([code, link]) => {
    void code.loadExtraGrammars();
    return { CodeHighlight: code.CodeHighlight, LinkPreview: link.LinkWithPreview };
  }).catch((error: unknown) => {
    loading = null;
    console.error("Failed to load the code highlighter:", error);
    return NO_EXTRAS;
  });
  return loading;
}

// What to provide to the rows: nothing until a row asks for it (`need`), and
// from then on what has loaded.
export function useLoadedDisplayExtras(): DisplayExtras {
  const [extras, setExtras] = useState<DisplayExtras>(NO_EXTRAS);
  const live = useRef(false);
  useEffect(() => {
    live.current = true;
    return () => { live.current = false; };
  }, []);
  const need = useCallback(() => void loadDisplayExtras().then((loaded) => live.current && setExtras(loaded)), []);
  return useMemo(() => ({ ...extras, need }), [extras, need]);
}
