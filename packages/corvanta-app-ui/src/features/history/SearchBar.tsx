// The search field with its 300 ms pause and the filter menu.
import { Funnel } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { pageKind } from "../../bridge/page_kind";
import { FIND_IN_HISTORY } from "../../components/MainContainer";
import { Text, type TextKey } from "../../i18n/Text";
import { useSettings } from "../../state/settings";
import { signalStore } from "../../state/signal_store";
import { PIN_TARGET } from "./drag";
import { answerFindRequests } from "../../hooks/find_in_history";
import { Menu, MenuCaption, MenuItem, MenuSeparator, SubMenu } from "../../components/Menu";
import { useSourceApps } from "../../entities/history/queries";
import { historyState, setHistoryState, toggleIn, useHistory } from "../../entities/history/store";
import { trackDaily } from "../analytics";

export const HISTORY_FILTERS = ["starred", "pinned", "text", "link", "image", "video", "audio", "emoji", "secret", "code", "source"] as const;
export const SEARCH_PAUSE_MS = 300;
const capitalised = (kind: string) => kind.charAt(0).toUpperCase() + kind.slice(1);

// Toggling "code" or "source" off empties their own lists.
export function toggleFilter(kind: string) {
  const state = historyState();
  const filters = toggleIn(state.filters, kind);
  const change: Parameters<typeof setHistoryState>[0] = { filters };
  if (!filters.includes("code")) change.codeFilters = [];
  if (!filters.includes("source")) change.appFilters = [];
  setHistoryState(change);
}

function FilterList({ field, names, caption }: { field: "codeFilters" | "appFilters"; names: string[]; caption: TextKey<"contextMenus"> }) {
  const { t } = useTranslation("history");
  const chosen = useHistory((state) => state[field]);
  return (
    <SubMenu label={caption} badge={chosen.length || undefined}>
      {chosen.length > 0 ? <MenuItem label="Clear Filters" onSelect={() => setHistoryState({ [field]: [] })} /> : <MenuCaption label={caption} />}
      <div className="max-h-[190px] overflow-auto">
        {names.map((name) => (
          <div key={name} className="flex items-center">
            <MenuItem label={{ data: name }} checked={chosen.includes(name)} onSelect={() => setHistoryState({ [field]: toggleIn(chosen, name) })} />
            <button type="button" className="px-1 text-[10px] text-blue-500" onClick={() => setHistoryState({ [field]: [name] })}>{t("only")}</button>
          </div>
        ))}
      </div>
    </SubMenu>
  );
}

function FilterMenu({ x, y, onClose }: { x: number; y: number; onClose: () => void }) {
  const { t } = useTranslation("history");
  const filters = useHistory((state) => state.filters);
  const languages = useSettings((state) => state.historyDetectLanguagesEnabledList);
  const apps = useSourceApps(filters.includes("source"), filters);
  return (
    <Menu x={x} y={y} onClose={onClose} testId="filter-menu">
      {filters.length > 0 ? <MenuItem label="Clear Filters" onSelect={() => setHistoryState({ filters: [], codeFilters: [], appFilters: [] })} /> : <MenuCaption label="Select Filters" />}
      {HISTORY_FILTERS.map((kind) => (
        <div key={kind} role="none">
          <div className="flex items-center">
            <MenuItem label={{ data: capitalised(kind) }} checked={filters.includes(kind)} onSelect={() => toggleFilter(kind)} />
            <button type="button" className="px-1 text-[10px] text-blue-500" onClick={() => setHistoryState({ filters: [kind], codeFilters: kind === "code" ? historyState().codeFilters : [], appFilters: kind === "source" ? historyState().appFilters : [] })}>{t("only")}</button>
          </div>
          {kind === "pinned" && <MenuSeparator />}
        </div>
      ))}
      {filters.includes("code") && <FilterList field="codeFilters" names={languages} caption="Language Filters" />}
      {filters.includes("source") && <FilterList field="appFilters" names={(apps.data ?? []).filter((name) => name !== null)} caption="App Filters" />}
    </Menu>
  );
}

// With no pinned entries the bar itself is where a dragged entry is pinned.
export function SearchBar({ onArrowDown, pinZone = false, onFocusChange }: { onArrowDown: () => void; pinZone?: boolean; onFocusChange?: (focused: boolean) => void }) {
  const text = useHistory((state) => state.searchText);
  const dragging = useHistory((state) => state.draggingId !== null && !state.draggingId.endsWith("::pinned"));
  const overPin = useHistory((state) => state.dropTarget === PIN_TARGET);
  const filters = useHistory((state) => state.filters);
  const input = useRef<HTMLInputElement>(null);
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);
  const { t } = useTranslation("history");

  useEffect(() => {
    const timer = setTimeout(() => {
      setHistoryState({ debouncedText: text });
      if (text.replace(/\s/gu, "").length > 1) trackDaily("Search Used", "search_used");
    }, SEARCH_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [text]);
  useEffect(() => {
    const focus = () => {
      if (signalStore.getState().isAppLocked) return;
      input.current?.focus();
      input.current?.select();
    };
    window.addEventListener(FIND_IN_HISTORY, focus);
    return () => window.removeEventListener(FIND_IN_HISTORY, focus);
  }, []);
  useEffect(() => (pageKind() === "history" ? answerFindRequests(() => input.current) : undefined), []);

  if (pinZone && dragging) {
    return (
      <div data-drop-target={PIN_TARGET} data-testid="search-pin-zone"
        className={`mx-1 mb-1 rounded-md border-2 border-dashed p-1 text-center text-sm ${overPin ? "border-orange-500 bg-orange-50 dark:bg-orange-900/40" : "border-slate-400"}`}>
        <Text ns="pinned" k="Drop to Pin" />
      </div>
    );
  }
  return (
    <div id="history-find_tour" className="flex items-center gap-1 px-1 pb-1">
      <input ref={input} type="search" value={text} data-testid="history-search" aria-label={t("Find in history")}
        placeholder={`${t("Find in history", { defaultValue: "Find in history" })}...`}
        onChange={(event) => setHistoryState({ searchText: event.target.value })}
        onFocus={() => onFocusChange?.(true)} onBlur={() => onFocusChange?.(false)}
        onKeyDown={(event) => {
          if (event.key === "ArrowDown" && !event.altKey && !event.nativeEvent.isComposing) {
            event.preventDefault();
            onArrowDown();
            input.current?.blur();
          }
        }}
        className="min-w-0 flex-1 rounded-md border border-slate-200 bg-white px-2 py-1 text-sm dark:border-slate-700 dark:bg-slate-900" />
      <button type="button" aria-label={t("Filters")} data-testid="filter-button"
        className={`relative rounded px-1.5 py-1 text-sm ${filters.length > 0 ? "bg-blue-500 text-white" : ""}`}
        onClick={(event) => { const rect = event.currentTarget.getBoundingClientRect(); setMenu({ x: rect.left, y: rect.bottom }); }}>
        <Funnel size={14} />{filters.length > 0 && <span className="ml-0.5 text-[10px]">{filters.length}</span>}
      </button>
      {menu && <FilterMenu x={menu.x} y={menu.y} onClose={() => { setMenu(null); onFocusChange?.(false); }} />}
      <span className="sr-only"><Text ns="history" k="Find in history" /></span>
    </div>
  );
}
