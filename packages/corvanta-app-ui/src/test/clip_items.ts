// Small item lists for the dashboard's tests.
import type { Tab } from "../bridge/records.generated";
import type { ClipItem } from "../entities/clips/tree";

export function item(itemId: string, fields: Partial<ClipItem> = {}): ClipItem {
  return {
    itemId, name: itemId, description: null, value: itemId, isBoard: false, isClip: true, isMenu: false, isActive: true, isDeleted: false,
    isFolder: false, isSeparator: false, isDisabled: false, layoutSplit: 1, orderNumber: 0, parentId: null, tabId: "t1",
    createdAt: 0, updatedAt: 0, createdDate: "", updatedDate: "", ...fields,
  } as ClipItem;
}

export const board = (id: string, orderNumber: number, fields: Partial<ClipItem> = {}) => item(id, { isBoard: true, isClip: false, orderNumber, ...fields });
export const clip = (id: string, parentId: string, orderNumber: number, fields: Partial<ClipItem> = {}) => item(id, { parentId, orderNumber, ...fields });

export function tab(tabId: string, tabOrderNumber: number, fields: Partial<Tab> = {}): Tab {
  return {
    tabId, collectionId: "c1", tabName: tabId, tabIsActive: true, tabIsHidden: false, tabOrderNumber, tabColor: null, tabLayout: null,
    tabLayoutSplit: 1, tabIsProtected: false, ...fields,
  };
}

// Ids under a parent in order.
export const order = (items: ClipItem[], parentId: string | null, tabId = "t1") =>
  items.filter((entry) => (entry.parentId ?? null) === parentId && (entry.isClip || entry.tabId === tabId)).toSorted((a, b) => a.orderNumber - b.orderNumber).map((entry) => entry.itemId);
