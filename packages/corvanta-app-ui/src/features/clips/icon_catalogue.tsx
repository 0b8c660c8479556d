// The catalogue of pictograms a clip or board may carry, stored by name in
// `icon`; a stored name that is not in it draws the clip's kind icon instead.
import type { LucideIcon } from "lucide-react";
import { createElement, type ReactElement } from "react";
// Only the pictograms named there reach the build.
import * as pictograms from "./pictograms";

export const ICON_CATALOGUE: Readonly<Record<string, LucideIcon>> = pictograms;

export const ICON_NAMES = Object.keys(ICON_CATALOGUE);

// The pictogram an item shows in place of its kind icon: "hidden" when its
// visibility is "none", null when it has no known custom icon.
export function customIcon(icon: string | null | undefined, visibility: string | null | undefined, size: number): ReactElement | "hidden" | null {
  if (visibility === "none") return "hidden";
  return icon && Object.hasOwn(ICON_CATALOGUE, icon) ? createElement(ICON_CATALOGUE[icon], { size }) : null;
}

// The catalogue as a grid inside the "Custom Icon" submenu, the current one marked.
export function IconGrid({ current, onPick }: { current: string | null | undefined; onPick: (name: string) => void }) {
  return (
    <div className="grid w-56 grid-cols-8 gap-0.5 p-1" data-testid="icon-catalogue">
      {ICON_NAMES.map((name) => {
        return (
          <button key={name} type="button" role="menuitemradio" aria-checked={current === name} title={name} aria-label={name}
            onClick={() => onPick(name)}
            className={`flex h-6 w-6 items-center justify-center rounded hover:bg-slate-100 dark:hover:bg-slate-700 ${current === name ? "bg-sky-100 dark:bg-sky-900" : ""}`}>
            {createElement(ICON_CATALOGUE[name], { size: 14 })}
          </button>
        );
      })}
    </div>
  );
}
