// When the selected-text toolbar shows and hides: 600 ms after the last
// mouse-up it reads the selection; a click elsewhere, Escape, a scrolling or
// changed history list and swapped panels hide it.
import { useCallback, useEffect, useRef, useState, type RefObject } from "react";
import { queryClient } from "../state/query_client";
import { pageStore } from "../state/page_state";
import { uiStore } from "../state/ui_store";
import { readSelection, toolbarPlace, type Box, type ToolbarPlace } from "./selection_place";

const READ_AFTER_MS = 600;
const CLICK_THROTTLE_MS = 30;
export const HISTORY_LIST_SELECTOR = "[data-history-list]";
export const TOOLBAR_SELECTOR = "[data-selection-toolbar]";

function boxOf(element: Element): Box {
  const rect = element.getBoundingClientRect();
  return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
}

// A focused field keeps its caret in the page's selection: removing that
// leaves the field focused but deaf to typing, so a field's caret stays.
export function clearSelection() {
  const active = document.activeElement;
  const inField = active instanceof HTMLInputElement || active instanceof HTMLTextAreaElement
    || (active instanceof HTMLElement && active.isContentEditable);
  if (!inField) window.getSelection()?.removeAllRanges();
}

interface Copier {
  reset(): void;
  isBusy(): boolean;
}

function watchContainer(element: HTMLElement, show: () => void, hide: () => void): () => void {
  let readTimer: ReturnType<typeof setTimeout> | undefined;
  let lastClick = 0;
  const onMouseUp = () => {
    clearTimeout(readTimer);
    readTimer = setTimeout(show, READ_AFTER_MS);
  };
  const onMouseDown = (event: MouseEvent) => {
    if (Date.now() - lastClick < CLICK_THROTTLE_MS) return;
    lastClick = Date.now();
    if (!(event.target as Element).closest?.(TOOLBAR_SELECTOR)) hide();
  };
  const onKey = (event: KeyboardEvent) => {
    if (event.key !== "Escape") return;
    hide();
    clearSelection();
  };
  const onScroll = (event: Event) => (event.target as Element).matches?.(HISTORY_LIST_SELECTOR) && hide();
  element.addEventListener("mouseup", onMouseUp);
  element.addEventListener("mousedown", onMouseDown);
  element.addEventListener("scroll", onScroll, true);
  window.addEventListener("keydown", onKey);
  return () => {
    clearTimeout(readTimer);
    element.removeEventListener("mouseup", onMouseUp);
    element.removeEventListener("mousedown", onMouseDown);
    element.removeEventListener("scroll", onScroll, true);
    window.removeEventListener("keydown", onKey);
  };
}

// A changed history list or swapped panels leave the toolbar nothing to point at.
function watchContent(copier: Copier, hide: () => void): () => void {
  const drop = () => {
    if (copier.isBusy()) return;
    hide();
    clearSelection();
  };
  const stopList = queryClient.getQueryCache().subscribe((event) => {
    if (event.type === "updated" && event.query.queryKey[0] === "get_clipboard_history") drop();
  });
  const stopPanels = uiStore.subscribe((state, previous) => state.isSwapPanels !== previous.isSwapPanels && drop());
  return () => {
    stopList();
    stopPanels();
  };
}

export function useSelectionToolbar(container: RefObject<HTMLElement | null>, copier: Copier) {
  const [place, setPlace] = useState<ToolbarPlace | null>(null);
  const [text, setText] = useState("");
  const hide = useCallback(() => setPlace(null), []);
  const showRef = useRef<() => void>(() => {});

  const show = useCallback(() => {
    const element = container.current;
    let found = null;
    try {
      found = element ? readSelection(element) : null;
    } catch {
      found = null;
    }
    if (!element || !found) return hide();
    const list = (found.range.commonAncestorContainer.parentElement ?? element).closest(HISTORY_LIST_SELECTOR);
    setText(found.text);
    copier.reset();
    pageStore.setState({ pendingClipText: null, pendingMenuText: null });
    setPlace(toolbarPlace(found.box, boxOf(element), list ? boxOf(list) : null, uiStore.getState().isSwapPanels));
  }, [container, copier, hide]);
  useEffect(() => {
    showRef.current = show;
  }, [show]);

  useEffect(() => {
    const element = container.current;
    return element ? watchContainer(element, () => showRef.current(), hide) : undefined;
  }, [container, hide]);
  useEffect(() => watchContent(copier, hide), [copier, hide]);

  return { place, text, show, hide };
}
