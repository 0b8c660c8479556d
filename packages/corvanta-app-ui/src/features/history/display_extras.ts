// The parts of an entry's display that load after the page started: the code
// highlighter and the link preview cards. A page that loads them
// (load_display_extras.ts) provides them to its rows, from the first row that
// needs them on; elsewhere rows draw plain code and plain links and carry
// none of their weight.
import { createContext, useContext, type ComponentType, type ReactNode } from "react";

export interface CodeHighlightProps { code: string; language: string; term: string; wrapped: boolean }
export interface LinkPreviewProps { historyId: string; url: string; children: ReactNode }

export interface DisplayExtras {
  CodeHighlight: ComponentType<CodeHighlightProps> | null;
  LinkPreview: ComponentType<LinkPreviewProps> | null;
  // Asks the page to load them: a row that would use them calls it.
  need?: () => void;
}

export const NO_EXTRAS: DisplayExtras = { CodeHighlight: null, LinkPreview: null };
export const DisplayExtrasContext = createContext<DisplayExtras>(NO_EXTRAS);

export const useDisplayExtras = () => useContext(DisplayExtrasContext);
