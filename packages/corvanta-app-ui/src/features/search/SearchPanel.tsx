// The results panel under the bar: the group tabs with their counts, the
// options, the close mark and the shown group's results over a dimmed
// background that closes it.
import { Settings2, X } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { createPortal } from "react-dom";
import { useTranslation } from "react-i18next";
import { useCommandQuery } from "../../bridge/queries";
import { Text } from "../../i18n/Text";
import { setOption, settings, useSettings } from "../../state/settings";
import { CLIPS_QUERY } from "../clips";
import { dashboardStore } from "../../entities/clips/store";
import { useMenuItems } from "../menu";
import { Switch } from "../settings";
import { buildSearchIndex, countLabel, firstNonEmpty, GROUPS, needleOf, search, type Group, type SearchResults as Results } from "./matching";
import { SearchResults } from "./SearchResults";
import { closeSearch, closeSoon, showGroup, useSearch } from "./store";
import { useSearchKeys } from "./use_search_keys";

const GROUP_TITLES: Record<Group, string> = { clips: "Clips", boards: "Boards", menus: "Menus" };

// The dashboard's and the menu editor's loaded answers when present, else
// fetched now.
function useResults(term: string): Results {
  const clips = useCommandQuery(CLIPS_QUERY).data;
  const menu = useMenuItems().data;
  const nameOnly = useSettings((state) => state.isSearchNameOrLabelOnly);
  const index = useMemo(() => buildSearchIndex(clips?.clips ?? [], clips?.tabs ?? [], menu?.items ?? []), [clips, menu]);
  return useMemo(() => search(index, term, nameOnly), [index, term, nameOnly]);
}

// A copy or paste made with a result's own buttons closes the panel a
// second later when the user wants it.
function useAutoClose() {
  useEffect(() => dashboardStore.subscribe((state, previous) => {
    const used = (state.copiedItem !== "" && state.copiedItem !== previous.copiedItem)
      || (state.pastedItem !== "" && state.pastedItem !== previous.pastedItem);
    if (used && settings().isAutoCloseOnCopyPaste) closeSoon();
  }), []);
}

function Options() {
  const autoClose = useSettings((state) => state.isAutoCloseOnCopyPaste);
  const nameOnly = useSettings((state) => state.isSearchNameOrLabelOnly);
  const row = "flex items-center justify-between gap-4 py-1";
  return (
    <div className="border-b border-slate-200 px-3 py-2 text-xs dark:border-slate-700" data-testid="global-search-options">
      <div className="mb-1 font-semibold"><Text ns="navbar" k="Search Options" /></div>
      <label className={row}>
        <span><Text ns="navbar" k="Auto Close on Copy & Paste" /></span>
        <Switch checked={autoClose} label="Auto Close on Copy & Paste" onChange={(on) => void setOption("isAutoCloseOnCopyPaste", on)} />
      </label>
      <label className={row}>
        <span className="flex flex-col">
          <Text ns="navbar" k="Search Name or Label Only" />
          <span className="text-[10px] text-slate-500"><Text ns="navbar" k="Excludes clip or menu values" /></span>
        </span>
        <Switch checked={nameOnly} label="Search Name or Label Only" onChange={(on) => void setOption("isSearchNameOrLabelOnly", on)} />
      </label>
    </div>
  );
}

function GroupTabs({ results, shown, hasTerm }: { results: Results; shown: Group; hasTerm: boolean }) {
  const { t } = useTranslation("navbar");
  return (
    <div role="tablist" className="flex gap-1">
      {GROUPS.map((group) => (
        <button key={group} type="button" role="tab" aria-selected={group === shown} data-testid={`global-search-tab-${group}`}
          onClick={() => showGroup(group)}
          className={`flex items-center gap-1 rounded px-2 py-0.5 text-xs ${group === shown ? "bg-sky-100 text-sky-800 dark:bg-sky-900 dark:text-sky-100" : "hover:bg-slate-100 dark:hover:bg-slate-700"}`}>
          {t(GROUP_TITLES[group], { defaultValue: GROUP_TITLES[group] })}
          {hasTerm && <span className="rounded-full bg-slate-200 px-1.5 text-[10px] dark:bg-slate-600">{countLabel(results.counts[group])}</span>}
        </button>
      ))}
    </div>
  );
}

export default function SearchPanel() {
  const { t } = useTranslation("navbar");
  const term = useSearch((state) => state.term);
  const group = useSearch((state) => state.group);
  const [showOptions, setShowOptions] = useState(false);
  const results = useResults(term);
  const hasTerm = needleOf(term) !== null;
  const { clips, boards, menus } = results.counts;
  useEffect(() => showGroup(firstNonEmpty({ clips, boards, menus })), [clips, boards, menus]);
  useSearchKeys(results);
  useAutoClose();
  const closeTitle = t("Press ESC key to close", { defaultValue: "Press ESC key to close" });
  const optionsTitle = t("Search Options", { defaultValue: "Search Options" });
  return createPortal(
    <div data-testid="global-search-backdrop" className="fixed inset-x-0 top-[41px] bottom-0 z-30 bg-slate-900/40"
      onMouseDown={(event) => { if (event.target === event.currentTarget) closeSearch(); }}>
      <div role="dialog" aria-label={t("Search", { defaultValue: "Search" })} data-testid="global-search-panel"
        className="mx-auto mt-2 flex max-h-[calc(100%-1rem)] w-[min(760px,94vw)] flex-col overflow-hidden rounded-lg bg-white text-slate-700 shadow-xl dark:bg-slate-800 dark:text-slate-200">
        <div className="flex items-center gap-2 border-b border-slate-200 px-3 py-1.5 dark:border-slate-700">
          <GroupTabs results={results} shown={group} hasTerm={hasTerm} />
          <button type="button" title={optionsTitle} aria-label={optionsTitle} aria-pressed={showOptions} onClick={() => setShowOptions(!showOptions)}
            className="ml-auto rounded p-1 hover:bg-slate-100 dark:hover:bg-slate-700"><Settings2 size={14} /></button>
          <button type="button" title={closeTitle} aria-label={closeTitle} onClick={closeSearch}
            className="rounded p-1 hover:bg-slate-100 dark:hover:bg-slate-700"><X size={14} /></button>
        </div>
        {showOptions && <Options />}
        <div className="min-h-0 flex-1 overflow-auto p-2" data-testid="global-search-results">
          <SearchResults key={`${group}:${term}`} results={results} group={group} term={term} />
        </div>
      </div>
    </div>,
    document.body,
  );
}
