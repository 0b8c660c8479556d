import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { texts } from "../../../i18n/service";
import { useSettings } from "../../../state/settings";
import { useUi } from "../../../state/ui_store";
import { revealSetting } from "./reveal";
import { buildSettingsSearch, type Lookup, type SearchResult } from "./search";
import { highlight, tokens } from "./text_match";

// The search walks every text of every namespace, so its keys are not typed.
const anyText = texts.t as unknown as (key: string, options: { lng: string; ns: string }) => string;
const lookup: Lookup = (language, [ns, key]) =>
  texts.exists(key, { lng: language, ns }) ? anyText(key, { lng: language, ns }) : undefined;

export function settingsPane(): HTMLElement | null {
  return document.querySelector<HTMLElement>("[data-settings-pane]");
}

function Highlighted({ text, parts }: { text: string; parts: string[] }) {
  return <>{highlight(text, parts).map((piece, index) => piece.marked
    ? <mark key={index} className="rounded bg-amber-200 text-inherit dark:bg-amber-700">{piece.text}</mark>
    : <span key={index}>{piece.text}</span>)}</>;
}

// The find field of the settings column with its grouped result list.
export function SettingsSearch({ inert = false }: { inert?: boolean }) {
  const { t, i18n } = useTranslation("settings2");
  const navigate = useNavigate();
  const os = useUi((state) => (state.isWindows ? "windows" : state.isMacOSX ? "macos" : "linux"));
  const isHistoryEnabled = useSettings((state) => state.isHistoryEnabled);
  const isHistoryDetectLanguageEnabled = useSettings((state) => state.isHistoryDetectLanguageEnabled);
  const [query, setQuery] = useState("");
  const [open, setOpen] = useState(false);
  const [current, setCurrent] = useState(0);
  const field = useRef<HTMLInputElement>(null);
  // The list closes a moment after blur so a click on a result still lands.
  const closing = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(closing.current), []);
  const search = useMemo(() => (open ? buildSettingsSearch(os, i18n.resolvedLanguage, lookup) : null), [open, os, i18n.resolvedLanguage]);
  const groups = useMemo(() => search?.(query, { isHistoryEnabled, isHistoryDetectLanguageEnabled }) ?? [],
    [search, query, isHistoryEnabled, isHistoryDetectLanguageEnabled]);
  const flat = groups.flatMap((group) => group.results.map((result) => ({ path: group.path, result })));
  const parts = tokens(query);

  const choose = (path: string, result: SearchResult) => {
    setOpen(false);
    field.current?.blur();
    void navigate(`/app-settings/${path}`, { replace: true });
    revealSetting(result.targets, settingsPane);
  };
  const move = (step: number) => {
    if (!open) return setOpen(true);
    if (flat.length > 0) setCurrent((at) => (at + step + flat.length) % flat.length);
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      move(event.key === "ArrowDown" ? 1 : -1);
    } else if (event.key === "Enter") {
      const chosen = flat[current];
      if (open && chosen) choose(chosen.path, chosen.result);
      else setOpen(true);
    } else if (event.key === "Escape") {
      if (open) return setOpen(false);
      setQuery("");
      field.current?.blur();
    } else if (event.key === "Tab") setOpen(false);
  };

  const positions = new Map(flat.map((item, at) => [`${item.path}\n${item.result.id}`, at]));
  return (
    <div className="relative" id="app-settings-find_tour">
      <input ref={field} type="search" value={query} readOnly={inert} aria-label={t("Find settings", { defaultValue: "Find settings" })}
        placeholder={`${t("Find settings", { defaultValue: "Find settings" })} ...`} data-testid="settings-search"
        className="w-full rounded border border-slate-300 bg-white px-2 py-1 text-sm dark:border-slate-600 dark:bg-slate-900"
        onChange={(event) => { if (inert) return; setQuery(event.target.value); setCurrent(0); setOpen(true); }}
        onClick={() => !inert && setOpen(true)} onFocus={(event) => event.target.select()}
        onBlur={() => { closing.current = setTimeout(() => setOpen(false), 150); }} onKeyDown={inert ? undefined : onKeyDown} />
      {open && (
        <div role="listbox" data-testid="settings-search-results"
          className="absolute z-40 mt-1 max-h-[440px] w-[380px] max-w-[90vw] overflow-auto rounded-lg border border-slate-200 bg-white p-1 text-sm shadow-lg dark:border-slate-600 dark:bg-slate-800">
          {flat.length === 0 && <p className="p-2 text-slate-500">{t("No settings found", { defaultValue: "No settings found" })}</p>}
          {groups.map((group) => (
            <div key={group.path}>
              <p className="px-2 pt-2 text-xs font-semibold text-slate-500 uppercase">{group.title}</p>
              {group.results.map((result) => {
                const at = positions.get(`${group.path}\n${result.id}`) ?? -1;
                return (
                  <div key={result.id} role="option" aria-selected={at === current} data-result={result.id}
                    ref={(node) => { if (node && at === current) node.scrollIntoView?.({ block: "nearest" }); }}
                    className={`cursor-pointer rounded px-2 py-1 ${at === current ? "bg-sky-100 dark:bg-sky-900/40" : ""}`}
                    onMouseMove={() => setCurrent(at)} onMouseDown={(event) => { event.preventDefault(); choose(group.path, result); }}>
                    <p><Highlighted text={result.title} parts={parts} /></p>
                    {result.turnOnFirst ? (
                      <p className="text-xs text-amber-700 dark:text-amber-400">
                        {t("Turn on “{{name}}” first", { name: result.turnOnFirst, defaultValue: "Turn on “{{name}}” first" })}
                      </p>
                    ) : result.hint && <p className="text-xs text-slate-500"><Highlighted text={result.hint} parts={parts} /></p>}
                  </div>
                );
              })}
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
