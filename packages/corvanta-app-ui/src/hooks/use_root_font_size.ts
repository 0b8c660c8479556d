import { useEffect } from "react";

// Every size in the style sheets is relative to the document's font size.
export function useRootFontSize(fontSize: string) {
  useEffect(() => {
    document.documentElement.style.fontSize = fontSize;
  }, [fontSize]);
}
