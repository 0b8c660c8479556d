import { useEffect, useRef, type ReactNode } from "react";
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import { pageKind } from "../bridge/page_kind";
import { askHistoryWindowToFind, ownSearchField } from "../hooks/find_in_history";
import { uiStore } from "../state/ui_store";
import { SelectedTextToolbar } from "./SelectedTextToolbar";

// The page's own event that asks the history search field for the focus.
export const FIND_IN_HISTORY = "find-in-history";

// Layers that can appear over any view (dialogs, lock screen, tours); adding
// or removing one re-renders the container.
const layerStore = createStore<{ layers: Array<() => ReactNode> }>()(() => ({ layers: [] }));

export function addLayer(render: () => ReactNode): () => void {
  layerStore.setState((state) => ({ layers: [...state.layers, render] }));
  return () => layerStore.setState((state) => ({ layers: state.layers.filter((layer) => layer !== render) }));
}

function onKeyDown(event: KeyboardEvent) {
  const command = event.ctrlKey || event.metaKey;
  if (!command) return;
  const key = event.key.toLowerCase();
  // The page never selects everything at once.
  if (key === "a" && !(event.target instanceof HTMLInputElement || event.target instanceof HTMLTextAreaElement)) event.preventDefault();
  if (key === "f") {
    event.preventDefault();
    // In split view the main window shows no history search: the history window's takes the focus.
    if (pageKind() === "main" && !ownSearchField() && uiStore.getState().isSplitPanelView) void askHistoryWindowToFind();
    else window.dispatchEvent(new Event(FIND_IN_HISTORY));
  }
}

// Wraps each of the three main views: the selected-text toolbar, the layers
// over the view and the view's keyboard shortcuts.
export function MainContainer({ children }: { children: ReactNode }) {
  const container = useRef<HTMLDivElement>(null);
  const layers = useStore(layerStore, (state) => state.layers);
  useEffect(() => {
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);
  return (
    <div ref={container} className="relative h-full" data-main-container>
      {children}
      <SelectedTextToolbar container={container} />
      {layers.map((layer, index) => <LayerSlot key={index} render={layer} />)}
    </div>
  );
}

function LayerSlot({ render }: { render: () => ReactNode }) {
  return render();
}
