// The clip's context menu.
import { useShallow } from "zustand/react/shallow";
import { navigateTo } from "../../state/navigation";
import { call } from "../../bridge/commands";
import { showMessage } from "../../bridge/dialogs";
import { requestMenu } from "../../entities/menu/requests";
import { settings } from "../../state/settings";
import { uiStore } from "../../state/ui_store";
import { Menu, MenuCaption, MenuItem, MenuSeparator, SubMenu } from "../../components/Menu";
import type { TextKey } from "../../i18n/Text";
import { IconGrid } from "./icon_catalogue";
import { withNoteOptions } from "./clip_rules";
import { clipMenuEntries, NOTE_ICON_TYPES, noteOptionsOf, saveAs } from "./clip_menu";
import { deleteItem, lastCreateFailure, pinClips, sendMoves, updateItem } from "./commands";
import { clipsToBoard, clipsToTab, duplicateClip } from "./dashboard_ops";
import { requestClipDelete } from "./deleting";
import { openClipEditor } from "../../entities/clips/editor_seam";
import { positionItem, siblings, type Position } from "./moves";
import { closeLargeView, collections, dashboard, setClipItems, setDashboard, toggleOpen, toggleSelectedClip, useCollections, useDashboard } from "../../entities/clips/store";
import { tabLabel, type ClipItem } from "../../entities/clips/tree";
import { plainText } from "../../i18n/plain_text";

// A clip deleted from the large view leaves it a moment later.
export const LARGE_VIEW_CLOSE_MS = 300;

const SAVE_ERRORS = { image: "Cant save image file", mp3: "Cant save file", text: "Cant save to file" } as const satisfies Record<string, TextKey<"dashboard">>;

const showFailure = (problem: string) =>
  void showMessage(plainText("dashboard", "Something went wrong! {{problem}} Please try again.", { problem }), plainText("dashboard", "Error"), "error").catch(() => {});

async function saveToFile(clip: ClipItem) {
  const kind = saveAs(clip);
  if (!kind) return;
  const args = kind === "image" ? { itemId: clip.itemId, asImage: true } : kind === "mp3" ? { itemId: clip.itemId, asMp3: true } : { itemId: clip.itemId };
  let answer: unknown;
  try { answer = await call("save_to_file_clip_item", args); } catch (error) { answer = error; }
  if (answer === "saved" || answer === "cancel") return;
  console.error("Failed to save clip", answer);
  showFailure(plainText("dashboard", SAVE_ERRORS[kind]));
}

// The menu editor opens first; the request follows once it is there.
export const MENU_REQUEST_MS = 300;

function toMenu(clip: ClipItem) {
  navigateTo("/menu");
  setTimeout(() => requestMenu({ kind: clip.isMenu ? "locate" : "link", clip: { itemId: clip.itemId, name: clip.name } }), MENU_REQUEST_MS);
}

export function applyPosition(itemId: string, how: Position) {
  const { clipItems, currentTab } = collections();
  if (!currentTab) return;
  const moved = positionItem(clipItems, itemId, how, currentTab);
  setClipItems(moved.items);
  void sendMoves(moved.items, moved.changed);
}

export function PositionMenu({ item }: { item: ClipItem }) {
  const { clipItems, currentTab } = collections();
  const others = siblings(clipItems, item.parentId ?? null, currentTab ?? "").filter((other) => other.itemId !== item.itemId);
  return (
    <SubMenu label="Position">
      {(["up", "down", "start", "end"] as const).map((how) => (
        <MenuItem key={how} label={({ up: "Up", down: "Down", start: "Start", end: "End" } as const)[how]} onSelect={() => applyPosition(item.itemId, how)} />
      ))}
      {others.length > 0 && <MenuCaption label="After" />}
      {others.map((other) => <MenuItem key={other.itemId} label={{ plain: other.name }} onSelect={() => applyPosition(item.itemId, { after: other.itemId })} />)}
    </SubMenu>
  );
}

// "Copy To" / "Move To": tabs (their "Moved Clips Panel") and boards of the current tab.
export function TargetsMenu({ label, ids, copy, onDone }: { label: TextKey<"contextMenus">; ids: string[]; copy: boolean; onDone: () => void }) {
  const tabs = useCollections((state) => state.tabs);
  const items = useCollections((state) => state.clipItems);
  const currentTab = useCollections((state) => state.currentTab) ?? "";
  const boards = items.filter((item) => item.isBoard && item.tabId === currentTab);
  // Placed clips leave the selection; the ones not copied stay in it.
  const apply = (placing: Promise<string[]>) => {
    onDone();
    void placing.then((placed) => {
      const done = new Set(ids.slice(0, placed.length));
      if (placed.length < ids.length) showFailure(lastCreateFailure());
      setDashboard({ selectedIds: ids.length === 0 ? [] : dashboard().selectedIds.filter((id) => !done.has(id)) });
    });
  };
  return (
    <SubMenu label={label}>
      <MenuCaption label="Tab" />
      {tabs.map((tab) => <MenuItem key={tab.tabId} label={{ plain: tabLabel(tab) }} checked={tab.tabId === currentTab ? true : undefined} onSelect={() => apply(clipsToTab(ids, tab.tabId, copy))} />)}
      <MenuCaption label="Board" />
      {boards.map((board) => <MenuItem key={board.itemId} label={{ plain: board.name }} onSelect={() => apply(clipsToBoard(ids, board, currentTab, copy))} />)}
    </SubMenu>
  );
}

function setNoteOptions(clip: ClipItem, options: Record<string, unknown> | null) {
  void updateItem(clip.itemId, { itemOptions: withNoteOptions(clip.itemOptions, options) });
}

export function ClipMenu({ clip, x, y, inPinnedStrip, onClose }: { clip: ClipItem; x: number; y: number; inPinnedStrip: boolean; onClose: () => void }) {
  const state = useDashboard(useShallow((dash) => ({
    isOpen: dash.openClipIds.includes(clip.itemId), isInLargeView: dash.largeViewClipId === clip.itemId, isSelected: dash.selectedIds.includes(clip.itemId),
    isEditing: dash.editClipId === clip.itemId, isRenaming: dash.renameClipId === clip.itemId, inPinnedStrip,
  })));
  const armed = useDashboard((dash) => dash.armedDelete === clip.itemId);
  const entries = new Set(clipMenuEntries(clip, state));
  const run = (action: () => unknown) => () => { void action(); onClose(); };
  const note = noteOptionsOf(clip) ?? {};
  return (
    <Menu x={x} y={y} onClose={onClose} testId="clip-menu">
      {state.isInLargeView ? <MenuItem ns="common" label="Close" onSelect={run(closeLargeView)} /> : (
        <>
          <MenuItem label={state.isOpen ? "Close" : "Open"} onSelect={run(() => toggleOpen(clip.itemId, settings().isMultipleClipsOpenEnabled))} />
          <MenuItem label="View" onSelect={run(() => setDashboard({ largeViewClipId: clip.itemId }))} />
        </>
      )}
      <MenuItem label={state.isSelected ? "Deselect" : "Select"} onSelect={run(() => toggleSelectedClip(clip.itemId))} />
      <MenuSeparator />
      {entries.has("Edit Clip") && <MenuItem label="Edit Clip" onSelect={run(() => openClipEditor(clip.itemId))} />}
      {entries.has("Close Edit") && <MenuItem label="Close Edit" onSelect={run(() => openClipEditor(null))} />}
      {entries.has("Rename") && <MenuItem label="Rename" onSelect={run(() => setDashboard({ renameClipId: clip.itemId, editClipId: null }))} />}
      {entries.has("Close Rename") && <MenuItem label="Close Rename" onSelect={run(() => setDashboard({ renameClipId: null }))} />}
      <MenuItem label={clip.isPinned ? "UnPin Clip" : "Pin"} onSelect={run(() => { if (!clip.isPinned) uiStore.getState().set({ isShowPinned: true }); return pinClips([clip.itemId], !clip.isPinned); })} />
      <MenuItem label={clip.isFavorite ? "Remove Star" : "Star"} onSelect={run(() => updateItem(clip.itemId, { isFavorite: !clip.isFavorite }))} />
      <MenuItem label={clip.isMenu ? "Locate Menu" : "Add to Menu"} onSelect={run(() => toMenu(clip))} />
      <SubMenu label="Manage">
        <MenuItem label="Duplicate" onSelect={run(() => duplicateClip(clip))} />
        <MenuItem label="Organize" onSelect={run(() => setDashboard({ organizedBoardId: clip.parentId }))} />
        {entries.has("Save as File") && <MenuItem label="Save as File" onSelect={run(() => saveToFile(clip))} />}
        {entries.has("Save as Mp3") && <MenuItem label="Save as Mp3" onSelect={run(() => saveToFile(clip))} />}
        <PositionMenu item={clip} />
        <TargetsMenu label="Copy To" ids={[clip.itemId]} copy onDone={onClose} />
        <TargetsMenu label="Move To" ids={[clip.itemId]} copy={false} onDone={onClose} />
        <SubMenu label="Clip Icon">
          <MenuCaption label="Icon Visibility" />
          <MenuItem label="Hide" onSelect={run(() => updateItem(clip.itemId, { iconVisibility: "none" }))} />
          <MenuItem label="Show" onSelect={run(() => updateItem(clip.itemId, { iconVisibility: "always" }))} />
          <SubMenu label="Custom Icon">
            <IconGrid current={clip.icon} onPick={(icon) => run(() => updateItem(clip.itemId, { icon, iconVisibility: "always" }))()} />
            <MenuItem label="RESET" onSelect={run(() => updateItem(clip.itemId, { icon: "", iconVisibility: "" }))} />
          </SubMenu>
        </SubMenu>
        {entries.has("Note Icon") && (
          <SubMenu label="Note Icon">
            <MenuCaption label="Note Icon Settings" />
            <MenuItem label="Use Global Setting" onSelect={run(() => setNoteOptions(clip, null))} />
            <MenuItem label="Show Note Icon" checked={note.showIcon !== false} onSelect={run(() => setNoteOptions(clip, { ...note, showIcon: note.showIcon === false }))} />
            {NOTE_ICON_TYPES.map(([label, type]) => (
              <MenuItem key={type} label={label} checked={note.iconType === type} onSelect={run(() => setNoteOptions(clip, { ...note, iconType: type, showIcon: true }))} />
            ))}
          </SubMenu>
        )}
      </SubMenu>
      {entries.has("Delete Clip") && (
        <>
          <MenuSeparator />
          <MenuItem label={armed ? "Click to Confirm" : "Delete Clip"} danger={armed}
            onSelect={() => void requestClipDelete(clip.itemId, () => deleteItem(clip.itemId)).then((decision) => {
              if (decision !== "delete") return;
              onClose();
              if (state.isInLargeView) setTimeout(closeLargeView, LARGE_VIEW_CLOSE_MS);
            })} />
        </>
      )}
    </Menu>
  );
}
