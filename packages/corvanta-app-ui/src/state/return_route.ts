// The settings screens' "Back" returns to the last main view opened: the
// history and the menu views record their route when they open (not in the
// quick-paste window, which has no settings).
import { useEffect } from "react";
import { pageKind } from "../bridge/page_kind";
import { currentPath } from "./navigation";
import { uiStore } from "./ui_store";

export function useReturnRoute() {
  useEffect(() => {
    const path = currentPath();
    if (pageKind() !== "quickpaste" && uiStore.getState().returnRoute !== path) uiStore.getState().set({ returnRoute: path });
  }, []);
}
