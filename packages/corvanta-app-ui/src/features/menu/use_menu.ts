// The selected collection's menu, shared with the dashboard's menu query.
import { useQuery } from "@tanstack/react-query";
import { invoke } from "../editors/commands";
import type { EditedItem } from "../editors/item";
import type { MenuEntry } from "./tree";

export type MenuItemRecord = MenuEntry & EditedItem;

export interface MenuAnswer {
  collection: { collectionId: string; title: string };
  items: MenuItemRecord[];
}

export function useMenuItems() {
  return useQuery({ queryKey: ["get_active_collection_with_menu_items"], queryFn: () => invoke<MenuAnswer | null>("get_active_collection_with_menu_items") });
}
