// Requests from the clips dashboard to the menu editor: locate a clip's own
// menu entry, or add a menu entry linked to a clip. The editor takes each once.
import { createStore } from "zustand/vanilla";

export interface LinkableClip {
  itemId: string;
  name: string;
  updatedAt?: number;
}

export interface MenuRequest {
  kind: "locate" | "link";
  clip: LinkableClip;
}

export const menuRequestStore = createStore<{ request: MenuRequest | null }>()(() => ({ request: null }));

export const requestMenu = (request: MenuRequest) => menuRequestStore.setState({ request });

export function takeMenuRequest(): MenuRequest | null {
  const { request } = menuRequestStore.getState();
  if (request) menuRequestStore.setState({ request: null });
  return request;
}
