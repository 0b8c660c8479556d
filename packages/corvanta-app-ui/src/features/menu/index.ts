// What other features use of this one; they import it from here only.
export { type MenuEntry } from "./tree";
export { useMenuItems } from "./use_menu";
