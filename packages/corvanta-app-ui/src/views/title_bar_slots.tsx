// What the screens put into the main window's bar (see TitleBarSlots). The
// pieces load beside the bar's menus, not with the page.
import type { TitleBarSlots } from "../features/titlebar/slots";
import { updateHelpEntrySlot, updateMenuSlot } from "../features/updates/update_slots";

export const mainBarSlots: TitleBarSlots = {
  updateMenu: updateMenuSlot,
  helpUpdateEntry: updateHelpEntrySlot,
};
