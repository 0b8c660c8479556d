// What the screens put into the main window's bar (see TitleBarSlots). The
// pieces load beside the bar's menus, not with the page.
import { lazy, Suspense } from "react";
import type { TitleBarSlots } from "../components/bar_slots";
import { updateHelpEntrySlot, updateMenuSlot } from "../features/updates";
import { loadSearchField, loadSearchStore } from "../features/search";

const GlobalSearchField = lazy(() => loadSearchField().then((module) => ({ default: module.GlobalSearchField })));

export const mainBarSlots: TitleBarSlots = {
  searchField: <Suspense fallback={null}><GlobalSearchField /></Suspense>,
  openSearch: () => void loadSearchStore().then((module) => module.toggleSearch()),
  updateMenu: updateMenuSlot,
  helpUpdateEntry: updateHelpEntrySlot,
};
