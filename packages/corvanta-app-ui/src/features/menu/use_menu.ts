// The selected collection's menu, shared with the dashboard's menu query.
import { useCommandQuery } from "../../bridge/queries";
import type { EditedItem } from "../editors";
import type { MenuEntry } from "./tree";

export type MenuItemRecord = MenuEntry & EditedItem;

export interface MenuAnswer {
  collection: { collectionId: string; title: string };
  items: MenuItemRecord[];
}

export function useMenuItems() {
  const query = useCommandQuery("get_active_collection_with_menu_items");
  return { ...query, data: query.data as MenuAnswer | null | undefined };
}
