// The tabs bar: visible tabs, the "Add New" and "Tabs Menu" menus, tab
// creation and renaming, edit-tabs and organize modes.
import { useDraggable, useDroppable } from "@dnd-kit/core";
import { Check, LayoutGrid, Pencil, Plus, Trash2, X } from "lucide-react";
import { useState } from "react";
import type { Tab } from "../../bridge/records.generated";
import { askQuestion, showMessage } from "../../bridge/dialogs";
import { Text } from "../../i18n/Text";
import { setSignal, useSignal } from "../../state/signal_store";
import { Menu, MenuItem } from "../../components/Menu";
import { change, updateTab } from "./commands";
import { createTab } from "./dashboard_ops";
import { SelectionMenu } from "./SelectionMenu";
import { dragId } from "./dnd_ids";
import { setCurrentTab, setDashboard, useCollections, useDashboard, collections } from "../../entities/clips/store";
import { COLOR_DOTS, COLORS, colorClasses } from "./styles";
import { nextTabLayout, nextTabLayoutSplit, tabLabel, tabNameProblem } from "../../entities/clips/tree";
import { plainText } from "../../i18n/plain_text";
import { useTranslation } from "react-i18next";

// The inline name field of creating and renaming: 2 to 50 characters.
export function TabNameField({ initial = "", confirm, onDone }: { initial?: string; confirm: string; onDone: (name: string, color: string | null) => Promise<unknown> }) {
  const { t } = useTranslation("dashboard");
  const [name, setName] = useState(initial);
  const [color, setColor] = useState<string | null>(null);
  const [problem, setProblem] = useState<ReturnType<typeof tabNameProblem>>(null);
  const cancel = () => { setSignal("hasDashboardItemCreate", null); setDashboard({ renameClipId: null }); void onDone("", null); };
  const submit = () => {
    const found = tabNameProblem(name);
    setProblem(found);
    if (!found) void onDone(name, color);
  };
  return (
    <div className="flex items-center gap-1" data-testid="tab-name-field">
      <input autoFocus value={name} placeholder={t("Enter tab name")} aria-label={t("Tab name")} onChange={(event) => { setName(event.target.value); setProblem(null); }}
        onKeyDown={(event) => { event.stopPropagation(); if (event.key === "Enter") submit(); if (event.key === "Escape") cancel(); }}
        className="w-36 rounded border px-1 py-0.5 text-sm dark:bg-slate-700" />
      {!initial && (
        <select aria-label={t("Tab color")} value={color ?? ""} onChange={(event) => setColor(event.target.value || null)} className="rounded border text-xs dark:bg-slate-700">
          <option value="">—</option>
          {COLORS.map((option) => <option key={option} value={option}>{option}</option>)}
        </select>
      )}
      <button type="button" title={confirm} onClick={submit}><Check size={14} /></button>
      <button type="button" title={t("Cancel")} onClick={cancel}><X size={14} /></button>
      {problem && <span className="text-xs text-red-600" role="alert"><Text ns="dashboard" k={problem} /></span>}
    </div>
  );
}

async function deleteTabAsked(tab: Tab) {
  if (collections().clipItems.some((item) => item.isBoard && item.tabId === tab.tabId)) {
    await showMessage(plainText("dashboard", "You'll need to clear this tab of all boards before it can be deleted."), plainText("dashboard", "Tab is Not Empty"), "info").catch(() => {});
    return;
  }
  const title = plainText("dashboard", "Delete Tab");
  const text = plainText("dashboard", "Are you sure you want to delete {{name}} tab?", { name: tabLabel(tab) });
  if (!(await askQuestion(text, title, title, plainText("dashboard", "Cancel")))) return;
  await change("delete_tab", { tabId: tab.tabId });
  setDashboard({ isEditTabs: false, organizedBoardId: null });
}

function TabButton({ tab, active, editing, organize }: { tab: Tab; active: boolean; editing: boolean; organize: boolean }) {
  const { t } = useTranslation("dashboard");
  const [renaming, setRenaming] = useState(false);
  const over = useDashboard((state) => state.overTabId === tab.tabId);
  const drop = useDroppable({ id: dragId({ type: "tab", tabId: tab.tabId }), data: { type: "tab", tabId: tab.tabId } });
  const drag = useDraggable({ id: `tabdrag:${tab.tabId}`, data: { type: "tab", tabId: tab.tabId }, disabled: editing });
  const color = colorClasses(tab.tabColor);
  if (renaming) {
    return <TabNameField initial={tab.tabName} confirm="Rename" onDone={async (name) => {
      if (name) await updateTab(tab.tabId, { tabName: name.trim() });
      setTimeout(() => setRenaming(false), name ? 200 : 0);
    }} />;
  }
  return (
    <div ref={(element) => { drop.setNodeRef(element); drag.setNodeRef(element); }} {...(organize || !editing ? drag.listeners : {})} {...drag.attributes}
      className={`flex items-center gap-1 rounded-md px-2 py-0.5 text-sm ${active ? `${color.bg} ${color.text} font-semibold` : "text-slate-500"} ${over || drop.isOver ? "ring-2 ring-amber-400" : ""}`}>
      {editing && (
        <select aria-label={t("Tab color")} value={tab.tabColor ?? ""} onChange={(event) => { setCurrentTab(tab.tabId); void updateTab(tab.tabId, { tabColor: event.target.value || null }); }}
          className={`h-3 w-3 appearance-none rounded-full ${COLOR_DOTS[tab.tabColor ?? "slate"] ?? COLOR_DOTS.slate}`}>
          {COLORS.map((option) => <option key={option} value={option}>{option}</option>)}
        </select>
      )}
      <button type="button" role="tab" aria-selected={active} data-testid="tab" onClick={() => (editing ? setRenaming(true) : setCurrentTab(tab.tabId))}>{tabLabel(tab)}</button>
      {editing && (
        <>
          <button type="button" title={t("Edit tab name")} onClick={() => setRenaming(true)}><Pencil size={12} /></button>
          <button type="button" title={t("Delete tab")} onClick={() => void deleteTabAsked(tab)}><Trash2 size={12} /></button>
        </>
      )}
    </div>
  );
}

function LayoutControls({ tab }: { tab: Tab }) {
  const { t } = useTranslation("dashboard");
  const split = tab.tabLayoutSplit || 1;
  const layout = tab.tabLayout || "auto";
  return (
    <div className="flex items-center gap-1 text-xs" data-testid="tab-layout-controls">
      <button type="button" title={t("Board Layout Split")} onClick={() => void updateTab(tab.tabId, { tabLayoutSplit: nextTabLayoutSplit(split), tabLayout: layout })}>
        <LayoutGrid size={12} className="inline" /> <span className="rounded bg-slate-200 px-1 dark:bg-slate-600">{split}</span>
      </button>
      <button type="button" title={t("Board Layout Height")} onClick={() => void updateTab(tab.tabId, { tabLayout: nextTabLayout(layout), tabLayoutSplit: split })}>
        <span className="rounded bg-slate-200 px-1 dark:bg-slate-600">{layout}</span>
      </button>
    </div>
  );
}

export function TabsBar({ onAddBoard }: { onAddBoard: () => void }) {
  const { t } = useTranslation("dashboard");
  const tabs = useCollections((state) => state.tabs);
  const current = useCollections((state) => state.currentTab);
  const editing = useDashboard((state) => state.isEditTabs);
  const organize = useDashboard((state) => state.isOrganize);
  const creating = useSignal("hasDashboardItemCreate");
  const editingItem = useDashboard((state) => Boolean(state.editClipId || state.editBoardId));
  const [menu, setMenu] = useState<{ kind: "add" | "tabs"; x: number; y: number } | null>(null);
  const visible = tabs.filter((tab) => !tab.tabIsHidden);
  const currentTab = tabs.find((tab) => tab.tabId === current);
  const open = (kind: "add" | "tabs") => (event: React.MouseEvent) => { const rect = event.currentTarget.getBoundingClientRect(); setMenu({ kind, x: rect.left, y: rect.bottom }); };
  const close = () => setMenu(null);
  return (
    <div className="flex flex-wrap items-center gap-1 px-1 py-1" id="dashboard-tabs_tour" role="tablist">
      {visible.map((tab) => <TabButton key={tab.tabId} tab={tab} active={tab.tabId === current} editing={editing} organize={organize} />)}
      {tabs.length === 0 && <span className="text-sm text-slate-400"><Text ns="dashboard" k="Create Tab" /></span>}
      {creating === "tab" && <TabNameField confirm="Create tab" onDone={(name, color) => (name ? createTab(name, color) : Promise.resolve())} />}
      <span className="flex-1" />
      <SelectionMenu />
      {organize && currentTab && <LayoutControls tab={currentTab} />}
      {creating === "clip" && <button type="button" className="rounded bg-slate-200 px-2 text-xs dark:bg-slate-600" onClick={() => setSignal("hasDashboardItemCreate", null)}><Text ns="dashboard" k="Done Create Clip" /></button>}
      {editingItem && <button type="button" data-testid="done-edit" className="rounded bg-slate-200 px-2 text-xs dark:bg-slate-600" onClick={() => setDashboard({ editClipId: null, editBoardId: null, newBoardId: null })}><Text ns="dashboard" k="Done Edit" /></button>}
      {editing && <button type="button" title={t("Add a Tab")} onClick={() => setSignal("hasDashboardItemCreate", "tab")}><Plus size={14} /></button>}
      {editing && <button type="button" className="rounded bg-slate-200 px-2 text-xs dark:bg-slate-600" onClick={() => setDashboard({ isEditTabs: false })}><Text ns="dashboard" k="Done Edit Tabs" /></button>}
      {organize && <button type="button" className="rounded bg-slate-200 px-2 text-xs dark:bg-slate-600" onClick={() => setDashboard({ isOrganize: false, organizedBoardId: null })}><Text ns="dashboard" k="Done Organize" /></button>}
      <button type="button" title={t("Add New")} id="dashboard-tabs-create-button_tour" data-testid="add-new" onClick={open("add")}><Plus size={16} /></button>
      {tabs.length > 0 && <button type="button" title={t("Tabs Menu")} id="dashboard-tabs-context-menu_tour" data-testid="tabs-menu" onClick={open("tabs")}><LayoutGrid size={14} /></button>}
      {menu?.kind === "add" && (
        <Menu x={menu.x} y={menu.y} onClose={close} testId="add-new-menu">
          {tabs.length === 0 ? <MenuItem label="Add First Tab" onSelect={() => { setSignal("hasDashboardItemCreate", "tab"); close(); }} /> : (
            <>
              <MenuItem label="Add Tab" onSelect={() => { setSignal("hasDashboardItemCreate", "tab"); close(); }} />
              <MenuItem label="Add Board" onSelect={() => { onAddBoard(); close(); }} />
              <MenuItem label="Add Clip" onSelect={() => { setSignal("hasDashboardItemCreate", "clip"); close(); }} />
            </>
          )}
        </Menu>
      )}
      {menu?.kind === "tabs" && (
        <Menu x={menu.x} y={menu.y} onClose={close} testId="tabs-context-menu">
          <MenuItem label="Organize Layout" onSelect={() => { setDashboard({ isOrganize: true }); close(); }} />
          <MenuItem label="Edit Tabs" onSelect={() => { setDashboard({ isEditTabs: true }); close(); }} />
        </Menu>
      )}
    </div>
  );
}
