// Stored colour and layout names mapped to the style classes they draw with;
// written out in full so the style build keeps every one of them.
export const COLORS = ["slate", "sky", "stone", "teal", "indigo", "green", "yellow", "blue", "purple", "rose", "lime", "emerald", "amber", "cyan", "fuchsia", "pink"] as const;

interface ColorClasses { text: string; border: string; bg: string }

export const COLOR_CLASSES: Record<string, ColorClasses> = {
  slate: { text: "text-slate-600 dark:text-slate-300", border: "border-slate-400", bg: "bg-slate-100 dark:bg-slate-700/60" },
  sky: { text: "text-sky-600 dark:text-sky-300", border: "border-sky-400", bg: "bg-sky-50 dark:bg-sky-900/40" },
  stone: { text: "text-stone-600 dark:text-stone-300", border: "border-stone-400", bg: "bg-stone-100 dark:bg-stone-800/60" },
  teal: { text: "text-teal-600 dark:text-teal-300", border: "border-teal-400", bg: "bg-teal-50 dark:bg-teal-900/40" },
  indigo: { text: "text-indigo-600 dark:text-indigo-300", border: "border-indigo-400", bg: "bg-indigo-50 dark:bg-indigo-900/40" },
  green: { text: "text-green-600 dark:text-green-300", border: "border-green-400", bg: "bg-green-50 dark:bg-green-900/40" },
  yellow: { text: "text-yellow-600 dark:text-yellow-300", border: "border-yellow-400", bg: "bg-yellow-50 dark:bg-yellow-900/40" },
  blue: { text: "text-blue-600 dark:text-blue-300", border: "border-blue-400", bg: "bg-blue-50 dark:bg-blue-900/40" },
  purple: { text: "text-purple-600 dark:text-purple-300", border: "border-purple-400", bg: "bg-purple-50 dark:bg-purple-900/40" },
  rose: { text: "text-rose-600 dark:text-rose-300", border: "border-rose-400", bg: "bg-rose-50 dark:bg-rose-900/40" },
  lime: { text: "text-lime-600 dark:text-lime-300", border: "border-lime-400", bg: "bg-lime-50 dark:bg-lime-900/40" },
  emerald: { text: "text-emerald-600 dark:text-emerald-300", border: "border-emerald-400", bg: "bg-emerald-50 dark:bg-emerald-900/40" },
  amber: { text: "text-amber-600 dark:text-amber-300", border: "border-amber-400", bg: "bg-amber-50 dark:bg-amber-900/40" },
  cyan: { text: "text-cyan-600 dark:text-cyan-300", border: "border-cyan-400", bg: "bg-cyan-50 dark:bg-cyan-900/40" },
  fuchsia: { text: "text-fuchsia-600 dark:text-fuchsia-300", border: "border-fuchsia-400", bg: "bg-fuchsia-50 dark:bg-fuchsia-900/40" },
  pink: { text: "text-pink-600 dark:text-pink-300", border: "border-pink-400", bg: "bg-pink-50 dark:bg-pink-900/40" },
  orange: { text: "text-orange-600 dark:text-orange-300", border: "border-orange-400", bg: "bg-orange-50 dark:bg-orange-900/40" },
};

// Unknown stored names draw as "slate".
export const colorClasses = (name: string | null | undefined) => COLOR_CLASSES[name ?? ""] ?? COLOR_CLASSES.slate;

export const BORDER_WIDTHS: Record<number, string> = { 0: "border-l-0", 1: "border-l", 2: "border-l-2", 3: "border-l-[3px]", 4: "border-l-4", 5: "border-l-[5px]" };
export const borderClass = (width: number | null | undefined) => BORDER_WIDTHS[Math.max(0, Math.min(5, width ?? 0))] ?? "";

export const LAYOUT_CLASSES: Record<string, string> = {
  "flex-auto": "flex flex-wrap [&>*]:flex-auto",
  "flex-1": "flex flex-wrap [&>*]:flex-1",
  "flex-nowrap": "flex flex-nowrap overflow-x-auto",
  "grid-cols-1": "grid grid-cols-1", "grid-cols-2": "grid grid-cols-2", "grid-cols-3": "grid grid-cols-3", "grid-cols-4": "grid grid-cols-4",
};
export const layoutClass = (layout: string | null | undefined) => LAYOUT_CLASSES[layout ?? ""] ?? LAYOUT_CLASSES["flex-auto"];

export const MAX_WIDTH_CLASSES: Record<string, string> = {
  "max-w-min": "max-w-min", "max-w-xs": "max-w-xs", "max-w-sm": "max-w-sm", "max-w-md": "max-w-md", "max-w-[50%]": "max-w-[50%]",
  "max-w-prose": "max-w-prose", "max-w-full": "max-w-full", "max-w-fit": "max-w-fit",
};
export const maxWidthClass = (value: string | null | undefined) => MAX_WIDTH_CLASSES[value ?? ""] ?? "max-w-fit";

export const COLOR_DOTS: Record<string, string> = {
  slate: "bg-slate-400", sky: "bg-sky-400", stone: "bg-stone-400", teal: "bg-teal-400", indigo: "bg-indigo-400", green: "bg-green-400",
  yellow: "bg-yellow-400", blue: "bg-blue-400", purple: "bg-purple-400", rose: "bg-rose-400", lime: "bg-lime-400", emerald: "bg-emerald-400",
  amber: "bg-amber-400", cyan: "bg-cyan-400", fuchsia: "bg-fuchsia-400", pink: "bg-pink-400", orange: "bg-orange-400",
};
