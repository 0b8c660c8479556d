// With plain links on, links look like text unless Ctrl (or Cmd) is held:
// the document carries "data-shows-links" meanwhile.
import { useEffect } from "react";
import { useSettings } from "../../state/settings";

export const SHOWS_LINKS = "data-shows-links";

export function usePlainLinks() {
  const on = useSettings((state) => state.isQuickPastePlainLinks);
  useEffect(() => {
    if (!on) return;
    const root = document.documentElement;
    const update = (event: KeyboardEvent | PointerEvent) => root.toggleAttribute(SHOWS_LINKS, event.ctrlKey || event.metaKey);
    const clear = () => root.removeAttribute(SHOWS_LINKS);
    window.addEventListener("keydown", update);
    window.addEventListener("keyup", update);
    window.addEventListener("pointermove", update);
    window.addEventListener("blur", clear);
    return () => {
      clear();
      window.removeEventListener("keydown", update);
      window.removeEventListener("keyup", update);
      window.removeEventListener("pointermove", update);
      window.removeEventListener("blur", clear);
    };
  }, [on]);
}
