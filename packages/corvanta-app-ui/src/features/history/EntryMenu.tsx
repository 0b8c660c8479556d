// The entry's right-click menu.
import { useState } from "react";
import { navigateTo } from "../../state/navigation";
import { pageKind } from "../../bridge/page_kind";
import { emit } from "../../bridge";
import { queryClient } from "../../state/query_client";
import { usePage } from "../../state/page_state";
import { plainSetters, settings, useSettings } from "../../state/settings";
import { setSignal, useSignal } from "../../state/signal_store";
import { pasteEntry, saveToFile, setPasteDelayAndPaste, specialCopy, specialPaste } from "./actions";
import { deleteHistory, pinHistory, starEntry, updateEntry } from "./commands";
import { requestDelete } from "./deleting";
import { absoluteLink } from "../../entities/history/display";
import type { HistoryEntry } from "../../entities/history/entries";
import { entryMenuItems } from "./entry_menu";
import { generateLinkMetaData, removeLinkMetaData } from "./link_cards";
import { Menu, MenuItem, MenuSeparator, SubMenu } from "../../components/Menu";
import { historyState, setHistoryState, toggleSelected, useHistory } from "../../entities/history/store";
import { specialMenu, type CatalogueTransform } from "./catalogue";

// Menu entries, compared with the entries. text-check: data
const SEPARATED_BEFORE = new Set(["View", "Close", "Add Link Card", "Remove Link Card", "Add to", "Mask Secret", "Unmask Secret", "Save as Image File", "Delete"]);

const staleHistory = () => void queryClient.invalidateQueries({ queryKey: ["get_clipboard_history"] });

function addToExcludeAndDelete(entry: HistoryEntry) {
  const app = entry.copiedFromApp ?? "";
  const list = settings().historyExclusionAppList.split("\n").map((line) => line.trim()).filter(Boolean);
  if (!list.includes(app)) void plainSetters.setHistoryExclusionAppList([...list, app].join("\n"));
  void plainSetters.setIsExclusionAppListEnabled(true);
  void deleteHistory([entry.historyId]);
}

function SpecialItems({ entry }: { entry: HistoryEntry }) {
  const order = useSettings((state) => state.specialPasteCategoriesOrder);
  const enabled = useSettings((state) => state.enabledSpecialPasteOperations);
  const isAltHeld = usePage((state) => state.isAltHeld);
  const [running, setRunning] = useState("");
  const categories = specialMenu(order, enabled);
  const run = (id: string) => {
    setRunning(id);
    const action = isAltHeld ? specialPaste : specialCopy;
    action(entry.historyId, entry.value, id).catch((error: unknown) => console.error("Special copy/paste failed:", error))
      .finally(() => setRunning(""));
  };
  const items = (list: CatalogueTransform[]) => list.map((transform) => (
    <MenuItem key={transform.id} ns="specialCopyPaste" label={running === transform.id ? { plain: "..." } : transform.label}
      disabled={running === transform.id} onSelect={() => run(transform.id)} />
  ));
  return (
    <SubMenu label={isAltHeld ? "Special Paste" : "Special Copy"}>
      {categories.map((category) => (
        <SubMenu key={category.id} ns="specialCopyPaste" label={category.label}>
          {items(category.transforms)}
          {(category.subcategories ?? []).map((sub) => <SubMenu key={sub.id} ns="specialCopyPaste" label={sub.label}>{items(sub.transforms)}</SubMenu>)}
        </SubMenu>
      ))}
      {categories.length > 0 && <MenuSeparator />}
      <MenuItem label="Special Settings" onSelect={() => navigateTo("/app-settings/history#specialCopyPasteHistory")} />
    </SubMenu>
  );
}

export function EntryMenu({ entry, x, y, onClose }: { entry: HistoryEntry; x: number; y: number; onClose: () => void }) {
  const id = entry.historyId;
  const selectedIds = useHistory((state) => state.selectedIds);
  const armed = useHistory((state) => state.armedDelete);
  const delay = useSettings((state) => state.copyPasteDelay);
  const isSpecialEnabled = useSettings((state) => state.isSpecialCopyPasteHistoryEnabled);
  const languages = useSettings((state) => state.historyDetectLanguagesEnabledList);
  const largeViewId = useSignal("showLargeViewHistoryId");
  const isSelected = selectedIds.includes(id);
  const many = isSelected && selectedIds.length > 1;
  const armKey = many ? "multi" : id;
  const act = (action: () => unknown) => () => { onClose(); void action(); };
  const items = entryMenuItems(entry, { isSelected, isInLargeView: largeViewId === id, isSpecialEnabled });

  const render = (item: string) => {
    switch (item) {
      case "Select": case "Deselect": return <MenuItem key={item} label={item} onSelect={act(() => toggleSelected(id))} />;
      case "Copy & Paste": return <MenuItem key={item} label={delay > 0 ? "Copy & Paste delay {{delay}}s" : "Copy & Paste no delay"} values={{ delay }} onSelect={act(() => pasteEntry(id))} />;
      case "Paste Delay": return (
        <SubMenu key={item} label="Paste Delay ...">
          {[1, 2, 3, 4, 5].map((seconds) => (
            <MenuItem key={seconds} label="{{count}} seconds" values={{ count: seconds }} checked={delay === seconds}
              onSelect={act(() => setPasteDelayAndPaste(id, seconds))} />
          ))}
        </SubMenu>);
      case "Special": return <SpecialItems key={item} entry={entry} />;
      case "View": return <MenuItem key={item} label="View" onSelect={act(() => setSignal("showLargeViewHistoryId", id))} />;
      case "Close": return <MenuItem key={item} label="Close" onSelect={act(() => setSignal("showLargeViewHistoryId", null))} />;
      case "Add Link Card": return <MenuItem key={item} label={item} onSelect={act(() => generateLinkMetaData(id, absoluteLink(entry.arrLinks[0])).then(staleHistory, (error: unknown) => console.error("Failed to add the link card:", error)))} />;
      case "Remove Link Card": return <MenuItem key={item} label={item} onSelect={act(() => removeLinkMetaData(id).then(staleHistory))} />;
      case "Pin": case "UnPin": return <MenuItem key={item} label={item} onSelect={act(() => pinHistory([id], !entry.isPinned))} />;
      case "Star": case "Remove Star": return <MenuItem key={item} label={item} onSelect={act(() => starEntry(id, !entry.isFavorite))} />;
      case "Add to": return (
        <SubMenu key={item} label="Add to ...">
          <MenuItem label="Clip on Board" onSelect={act(() => { setSignal("hasDashboardItemCreate", "clip"); setSignal("createClipHistoryItemIds", [id]); })} />
          <MenuItem label="Paste Menu" onSelect={act(() => {
            if (pageKind() === "history") void emit("navigate-main", { location: "/menu", isSetFocus: true }).catch(() => {});
            else navigateTo("/menu");
            setTimeout(() => { setSignal("createMenuItemFromHistoryId", id); setSignal("isCreatingMenuItem", true); }, 300);
          })} />
        </SubMenu>);
      case "Source": return (
        <SubMenu key={item} label={{ plain: `${entry.copiedFromApp} ...` }}>
          <MenuItem label="Add to Filter by Source" onSelect={act(() => setHistoryState({ appFilters: [entry.copiedFromApp ?? ""], filters: ["source"] }))} />
          <MenuItem label="Add to Exclude and Delete" onSelect={act(() => addToExcludeAndDelete(entry))} />
        </SubMenu>);
      case "Mask Secret": case "Unmask Secret": return <MenuItem key={item} label={item} onSelect={act(() => updateEntry(id, { isMasked: !entry.isMasked }))} />;
      case "Detected Language": return (
        <SubMenu key={item} label="Detected Language ...">
          {languages.map((language) => (
            <MenuItem key={language} label={{ data: language }} checked={entry.detectedLanguage === language}
              onSelect={act(() => updateEntry(id, { detectedLanguage: language, isCode: true }))} />
          ))}
          <MenuSeparator />
          <MenuItem label="not a code" onSelect={act(() => updateEntry(id, { isCode: false, isText: true }))} />
        </SubMenu>);
      case "Save as Image File": return <MenuItem key={item} label={item} onSelect={act(() => saveToFile(id, "image"))} />;
      case "Save as Mp3 File": return <MenuItem key={item} label={item} onSelect={act(() => saveToFile(id, "mp3"))} />;
      case "Save as Text File": return <MenuItem key={item} label={item} onSelect={act(() => saveToFile(id, "text"))} />;
      case "Delete": return (
        <MenuItem key={item} label={armed === armKey ? "Click to Confirm" : many ? "Delete {{count}}" : "Delete"} values={{ count: selectedIds.length }}
          danger={armed === armKey} badge={armed === armKey ? undefined : "DEL"}
          onSelect={() => void requestDelete({ armKey, ids: many ? selectedIds : [id] }).then((decision) => {
            if (decision !== "delete") return;
            onClose();
            if (many) setTimeout(() => setHistoryState({ selectedIds: [] }), 400);
          })} />);
      default: return null;
    }
  };
  return (
    <Menu x={x} y={y} onClose={() => { if (historyState().armedDelete === armKey) setHistoryState({ armedDelete: "" }); onClose(); }}
      holdOpen={armed === armKey} testId="entry-menu">
      {items.map((item) => (
        <div key={item} role="none">
          {SEPARATED_BEFORE.has(item) && <MenuSeparator />}
          {render(item)}
        </div>
      ))}
    </Menu>
  );
}
