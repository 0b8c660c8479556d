// Which window this page runs in, from the flags its page sets before the
// bundle runs.
export type PageKind = "main" | "history" | "quickpaste";

export function pageKind(): PageKind {
  if (window.isQuickPasteWindow) return "quickpaste";
  if (window.isHistoryWindow) return "history";
  return "main";
}

export const isMainPage = () => pageKind() === "main";
export const isHistoryPage = () => pageKind() === "history";
