// The search field in the main window's bar, its "/" key icon, the page-wide
// events that open and close it, and the results panel.
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { closeSearch, openSearch, setText, useSearch } from "./store";
import { useLoadedModule } from "../../hooks/use_loaded_module";

// The results panel and its matching load when the search first opens.
const loadSearchPanel = () => import("./SearchPanel");

export const TYPE_IN_EVENT = "type-in-global-search";
export const CLOSE_EVENT = "close-global-search";

// Screens hand a typed character over, or close the panel when another
// search takes over.
function listenToPageEvents(): () => void {
  const typeIn = (event: Event) => {
    const typed = (event as CustomEvent<unknown>).detail;
    if (typeof typed === "string" && typed !== "") openSearch(typed);
  };
  const close = () => closeSearch();
  window.addEventListener(TYPE_IN_EVENT, typeIn);
  window.addEventListener(CLOSE_EVENT, close);
  return () => {
    window.removeEventListener(TYPE_IN_EVENT, typeIn);
    window.removeEventListener(CLOSE_EVENT, close);
  };
}

export function GlobalSearchField() {
  const { t } = useTranslation("navbar");
  const isOpen = useSearch((state) => state.isOpen);
  const text = useSearch((state) => state.text);
  const focusRequest = useSearch((state) => state.focusRequest);
  const field = useRef<HTMLInputElement>(null);
  const panel = useLoadedModule(loadSearchPanel, isOpen);
  useEffect(() => listenToPageEvents(), []);
  useEffect(() => {
    const input = field.current;
    if (focusRequest === 0 || !input) return;
    input.focus();
    input.setSelectionRange(input.value.length, input.value.length);
  }, [focusRequest]);
  const keyTitle = t("Press / key to search", { defaultValue: "Press / key to search" });
  return (
    <span className="relative flex items-center">
      <input ref={field} id="global-search" type="text" autoComplete="off" spellCheck={false} value={text}
        placeholder={`${t("Search", { defaultValue: "Search" })} ...`} aria-label={t("Search", { defaultValue: "Search" })}
        onFocus={() => { if (!isOpen) openSearch(); }} onChange={(event) => setText(event.target.value)}
        className={`h-7 rounded-md border border-slate-300 bg-white px-2 pr-6 text-xs transition-[width] outline-none focus:border-sky-500 dark:border-slate-600 dark:bg-slate-900 ${isOpen ? "w-[220px]" : "w-[120px]"}`} />
      <button type="button" title={keyTitle} aria-label={keyTitle} onClick={() => openSearch()}
        className="absolute right-1 flex h-4 w-4 items-center justify-center rounded border border-slate-400 font-mono text-[10px] leading-none text-slate-500">
        /
      </button>
      {isOpen && panel && <panel.default />}
    </span>
  );
}
