// What the screens put into the main window's bar (see TitleBarSlots). The
// pieces load beside the bar's menus, not with the page.
import { lazy, Suspense } from "react";
import type { TitleBarSlots } from "./slots";
import { updateHelpEntrySlot, updateMenuSlot } from "../updates/update_slots";

const GlobalSearchField = lazy(() => import("../search/GlobalSearchField").then((module) => ({ default: module.GlobalSearchField })));

export const mainBarSlots: TitleBarSlots = {
  searchField: <Suspense fallback={null}><GlobalSearchField /></Suspense>,
  openSearch: () => void import("../search/store").then((module) => module.toggleSearch()),
  updateMenu: updateMenuSlot,
  helpUpdateEntry: updateHelpEntrySlot,
};
