// Loads the highlighter (and starts its extra grammars) and the link preview
// cards; once per page start.
import { useEffect, useState } from "react";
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

// What to provide to the rows: nothing until loaded.
export function useLoadedDisplayExtras(): DisplayExtras {
  const [extras, setExtras] = useState<DisplayExtras>(NO_EXTRAS);
  useEffect(() => {
    let live = true;
    void loadDisplayExtras().then((loaded) => live && setExtras(loaded));
    return () => { live = false; };
  }, []);
  return extras;
}
