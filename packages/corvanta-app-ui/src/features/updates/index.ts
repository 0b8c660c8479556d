// What other features use of this one; they import it from here only.
export { updateHelpEntrySlot, updateMenuSlot } from "./update_slots";
export { updateButtonText } from "./update_menu_rules";
