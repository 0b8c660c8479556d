// The catalogue of pictograms a clip or board may carry, stored by name in
// `icon`; a stored name that is not in it draws the clip's kind icon instead.
// Its hundred pictograms load with the first item that names one, or when
// the grid is first shown: most dashboards show none of them.
import type { LucideIcon } from "lucide-react";
import { createElement, useEffect, useSyncExternalStore, type ReactElement } from "react";

type Catalogue = Readonly<Record<string, LucideIcon>>;

let catalogue: Catalogue | undefined;
let loading: Promise<Catalogue> | undefined;
const listeners = new Set<() => void>();

export function loadIconCatalogue(): Promise<Catalogue> {
  loading ??= import("./pictograms").then(
    (pictograms) => {
      catalogue = pictograms;
      for (const listener of listeners) listener();
      return pictograms;
    },
    (error: unknown) => {
      // Tried again by the next item that needs it.
      loading = undefined;
      throw error;
    },
  );
  return loading;
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  return () => void listeners.delete(listener);
}

function useCatalogue(wanted: boolean): Catalogue | undefined {
  const loaded = useSyncExternalStore(subscribe, () => catalogue);
  useEffect(() => {
    if (wanted && !loaded) loadIconCatalogue().catch((error: unknown) => console.error("The icon catalogue did not load:", error));
  }, [wanted, loaded]);
  return loaded;
}

// The pictogram an item shows in place of its kind icon: "hidden" when its
// visibility is "none", "pending" while the catalogue loads (an empty slot,
// so that no kind icon flashes first), null when it has no known custom icon.
export function useCustomIcon(icon: string | null | undefined, visibility: string | null | undefined, size: number): ReactElement | "hidden" | "pending" | null {
  const named = visibility !== "none" && Boolean(icon);
  const loaded = useCatalogue(named);
  if (visibility === "none") return "hidden";
  if (!icon) return null;
  if (!loaded) return "pending";
  return Object.hasOwn(loaded, icon) ? createElement(loaded[icon], { size }) : null;
}

// The catalogue as a grid inside the "Custom Icon" submenu, the current one marked.
export function IconGrid({ current, onPick }: { current: string | null | undefined; onPick: (name: string) => void }) {
  const loaded = useCatalogue(true);
  return (
    <div className="grid w-56 grid-cols-8 gap-0.5 p-1" data-testid="icon-catalogue">
      {loaded && Object.keys(loaded).map((name) => {
        return (
          <button key={name} type="button" role="menuitemradio" aria-checked={current === name} title={name} aria-label={name}
            onClick={() => onPick(name)}
            className={`flex h-6 w-6 items-center justify-center rounded hover:bg-slate-100 dark:hover:bg-slate-700 ${current === name ? "bg-sky-100 dark:bg-sky-900" : ""}`}>
            {createElement(loaded[name], { size: 14 })}
          </button>
        );
      })}
    </div>
  );
}
