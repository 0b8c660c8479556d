import { useEffect, useRef, type ReactNode } from "react";
import { SelectedTextToolbar } from "./SelectedTextToolbar";

// Filled in by the screens that own these: the history search and the layers
// that can appear over any view (dialogs, lock screen, tours).
export const mainContainerHooks = {
  focusHistorySearch: (): void => {},
  layers: [] as Array<() => ReactNode>,
};

function onKeyDown(event: KeyboardEvent) {
  const command = event.ctrlKey || event.metaKey;
  if (!command) return;
  const key = event.key.toLowerCase();
  // The page never selects everything at once.
  if (key === "a" && !(event.target instanceof HTMLInputElement || event.target instanceof HTMLTextAreaElement)) event.preventDefault();
  if (key === "f") {
    event.preventDefault();
    mainContainerHooks.focusHistorySearch();
  }
}

// Wraps each of the three main views: the selected-text toolbar, the layers
// over the view and the view's keyboard shortcuts.
export function MainContainer({ children }: { children: ReactNode }) {
  const container = useRef<HTMLDivElement>(null);
  useEffect(() => {
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);
  return (
    <div ref={container} className="relative h-full" data-main-container>
      {children}
      <SelectedTextToolbar container={container} />
      {mainContainerHooks.layers.map((layer, index) => <LayerSlot key={index} render={layer} />)}
    </div>
  );
}

function LayerSlot({ render }: { render: () => ReactNode }) {
  return render();
}
