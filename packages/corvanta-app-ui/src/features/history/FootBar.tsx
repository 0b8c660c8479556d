// The foot bar: the panel menu and route tabs in the main window, four icon
// buttons in the history window; the delete target while dragging.
import { Eraser, Menu, Plus, SquareCheck, Trash2 } from "lucide-react";
import { useEffect, useState } from "react";
import { useLocation } from "react-router";
import { navigateTo } from "../../state/navigation";
import { Text, type TextKey } from "../../i18n/Text";
import { setSignal } from "../../state/signal_store";
import { clearHistory } from "./actions";
import { CLEAR_ALL, CLEAR_GROUPS, entryLabel, HOUR_ENTRIES, OLDER_GROUPS, type ClearEntry } from "./clearing";
import { requestDelete } from "./deleting";
import { Menu as PopupMenu, MenuItem, MenuSeparator, SubMenu } from "../../components/Menu";
import { historyState, setHistoryState, useHistory } from "../../entities/history/store";
import { useTranslation } from "react-i18next";

const AFTER_MS = 400;
const resetSelection = () => setTimeout(() => setHistoryState({ selectedIds: [], isMultiSelect: false, armedDelete: "" }), AFTER_MS);

export function addSelectionToBoard() {
  setSignal("hasDashboardItemCreate", "clip");
  setSignal("createClipHistoryItemIds", [...new Set(historyState().selectedIds)]);
  resetSelection();
}

export function deleteSelection() {
  void requestDelete({ armKey: "multi", ids: historyState().selectedIds }).then((decision) => decision === "delete" && resetSelection());
}

function ClearItems({ withSettings, run }: { withSettings: boolean; run: (entry: ClearEntry) => void }) {
  const item = (entry: ClearEntry) => <MenuItem key={`${entry.kind}${entry.durationType}${entry.amount}`} label={{ data: entryLabel(entry) }} onSelect={() => run(entry)} />;
  return (
    <>
      {CLEAR_GROUPS.map((group) => <SubMenu key={group.label} label={group.label}>{group.entries.map(item)}</SubMenu>)}
      <SubMenu label="Older then">
        {OLDER_GROUPS.map((group) => <SubMenu key={group.label} label={group.label}>{group.entries.map(item)}</SubMenu>)}
      </SubMenu>
      <MenuSeparator />
      {HOUR_ENTRIES.map(item)}
      <MenuSeparator />
      <MenuItem label="Clear All History" onSelect={() => run(CLEAR_ALL)} />
      {withSettings && (<><MenuSeparator /><MenuItem label="Auto-Clear Settings ..." onSelect={() => navigateTo("/app-settings/history")} /></>)}
    </>
  );
}

function PanelMenu({ x, y, onClose, focusSearch }: { x: number; y: number; onClose: () => void; focusSearch: () => void }) {
  const selected = useHistory((state) => state.selectedIds);
  const multi = useHistory((state) => state.isMultiSelect);
  const armed = useHistory((state) => state.armedDelete === "multi");
  const none = selected.length === 0;
  return (
    <PopupMenu x={x} y={y} upwards onClose={onClose} holdOpen={armed} testId="panel-menu">
      <MenuItem label={multi ? "Hide Muli Select" : "Multi Select"} badge="ALT+S" onSelect={() => { setHistoryState({ isMultiSelect: !multi }); onClose(); }} />
      <MenuItem label="Deselect All" badge="ALT+D" disabled={none} onSelect={() => { setHistoryState({ selectedIds: [] }); onClose(); }} />
      <MenuSeparator />
      <MenuItem label="Add to Board" disabled={none} onSelect={() => { addSelectionToBoard(); onClose(); }} />
      <MenuSeparator />
      <MenuItem label={armed ? "Click to Confirm" : "Delete {{count}}"} values={{ count: selected.length }} danger={armed} disabled={none} onSelect={deleteSelection} />
      <SubMenu label="Clear History ...">
        <ClearItems withSettings run={(entry) => { onClose(); void clearHistory(entry, { focusSearch }); }} />
      </SubMenu>
    </PopupMenu>
  );
}

// The route tabs; the menu editor shows them too, under its own tour id.
export function RouteTabs({ narrow, tourId = "tabs-history_tour" }: { narrow: boolean; tourId?: string }) {
  const { pathname } = useLocation();
  const tab = (path: string, wide: TextKey<"navbar">, short: TextKey<"navbar">) => (
    <button type="button" role="tab" aria-selected={pathname.startsWith(path)} onClick={() => navigateTo(path)}
      className={`rounded px-2 py-0.5 text-xs ${pathname.startsWith(path) ? "bg-white shadow dark:bg-slate-700" : ""}`}>
      <Text ns="navbar" k={narrow ? short : wide} />
    </button>
  );
  return <div role="tablist" id={tourId} className="flex gap-1 rounded bg-slate-200 p-0.5 dark:bg-slate-800">{tab("/history", "Clipboard History", "History")}{tab("/menu", "Paste Menu", "Menu")}</div>;
}

function TrashTarget() {
  const over = useHistory((state) => state.dropTarget === "trash");
  return <div data-drop-target="trash" className={`flex-1 rounded border-2 border-dashed p-1 text-center text-xs ${over ? "border-red-500 text-red-500" : "border-slate-400"}`}><Trash2 size={14} className="inline" /></div>;
}

export function FootBar({ isHistoryWindow, narrow, focusSearch, onMenuChange }: { isHistoryWindow: boolean; narrow: boolean; focusSearch: () => void; onMenuChange?: (open: boolean) => void }) {
  const { t } = useTranslation("history");
  const selected = useHistory((state) => state.selectedIds.length);
  const multi = useHistory((state) => state.isMultiSelect);
  const armed = useHistory((state) => state.armedDelete === "multi");
  const dragging = useHistory((state) => state.draggingId !== null);
  const [menu, setMenu] = useState<{ x: number; y: number; kind: "panel" | "clear" } | null>(null);
  // An auto-hiding bar stays while its menu is open.
  useEffect(() => onMenuChange?.(menu !== null), [menu, onMenuChange]);
  const openAt = (kind: "panel" | "clear") => (event: React.MouseEvent<HTMLButtonElement>) => {
    const rect = event.currentTarget.getBoundingClientRect();
    setMenu({ x: rect.left, y: rect.top, kind });
  };
  return (
    <div className="flex items-center gap-2 px-1 py-1" data-testid="history-foot-bar">
      {isHistoryWindow ? (
        dragging ? <TrashTarget /> : (
          <>
            <button type="button" title={t(multi ? "Hide Muli Select" : "Multi Select")} data-testid="multi-select-button"
              onClick={() => setHistoryState(multi ? { isMultiSelect: false, selectedIds: [] } : { isMultiSelect: true })}><SquareCheck size={16} />{selected > 0 && <sup>{selected}</sup>}</button>
            <button type="button" title={t(armed ? "Click to Confirm" : "Delete")} disabled={selected === 0} onClick={deleteSelection}
              className={armed ? "text-red-600" : ""}><Trash2 size={16} />{armed && <sup>{selected}</sup>}</button>
            <button type="button" title={t("Add to Board")} disabled={selected === 0} onClick={addSelectionToBoard}><Plus size={16} />{selected > 0 && <sup>{selected}</sup>}</button>
            <button type="button" title={t("Clear History")} data-testid="clear-history-button" onClick={openAt("clear")}><Eraser size={16} /></button>
          </>
        )
      ) : (
        <>
          <button type="button" id="history-menu-button_tour" aria-label={t("History menu")} data-testid="panel-menu-button" onClick={openAt("panel")}
            className="relative flex items-center rounded px-1.5"><Menu size={16} />{selected > 0 && <sup>{selected}</sup>}</button>
          {dragging ? <TrashTarget /> : <RouteTabs narrow={narrow} />}
        </>
      )}
      {menu?.kind === "panel" && <PanelMenu x={menu.x} y={menu.y} onClose={() => setMenu(null)} focusSearch={focusSearch} />}
      {menu?.kind === "clear" && (
        <PopupMenu x={menu.x} y={menu.y} upwards onClose={() => setMenu(null)} testId="clear-menu">
          <ClearItems withSettings={false} run={(entry) => { setMenu(null); void clearHistory(entry, { focusSearch }); }} />
        </PopupMenu>
      )}
    </div>
  );
}
