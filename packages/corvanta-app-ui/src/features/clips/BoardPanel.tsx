// One board: header with its menu, the edit panel, and its children in
// columns (sub-boards drawn as boards, clips as cards).
import { Ellipsis, Info } from "lucide-react";
import { memo, useState } from "react";
import { Text } from "../../i18n/Text";
import { pageStore } from "../../state/page_state";
import { setSignal, signalStore, useSignal } from "../../state/signal_store";
import { Menu, MenuItem, MenuSeparator, SubMenu } from "../../components/Menu";
import { useHistory } from "../../entities/history/store";
import { carriesHistory, clipsFromHistory, dropHistoryOnBoard } from "./history_drop";
import { ClipCard } from "./ClipCard";
import { IconGrid, useCustomIcon } from "./icon_catalogue";
import { BoardEditor } from "./BoardEditor";
import { PositionMenu } from "./ClipMenu";
import { deleteItem, updateItem } from "./commands";
import { boardToOtherTab, createBoard, createClip, localName } from "./dashboard_ops";
import { requestClipDelete } from "./deleting";
import { DndBinding, type DndState } from "./dnd_binding";
import { CHUNK, CHUNKED_ABOVE, chunksHolding, useKept } from "./drawn";
import { VirtualFlow } from "./VirtualFlow";
import { dragId } from "./dnd_ids";
import { MOVED_PANEL_NAME } from "./moves";
import { hasClipEditor, openClipEditor } from "../../entities/clips/editor_seam";
import { setDashboard, toggleExpandedBoard, useCollections, useDashboard } from "../../entities/clips/store";
import { borderClass, colorClasses, layoutClass, maxWidthClass } from "./styles";
import { bodyMaxHeight, columns, gridColumns, tabLabel, type BoardNode, type ClipItem } from "../../entities/clips/tree";
import { useTranslation } from "react-i18next";

interface BoardProps {
  board: BoardNode;
  isSubBoard: boolean;
  tabLayout: string | null;
  panelHeight: number;
  onClipMenu: (clip: ClipItem, x: number, y: number, inPinnedStrip: boolean) => void;
}

// History entries handed over ("Add to Board", "Clip on Board") become clips
// on `board`; otherwise a new empty clip, opened for editing.
export async function addClipTo(board: ClipItem) {
  const { createClipHistoryItemIds: fromHistory, hasDashboardItemCreate } = signalStore.getState();
  if (hasDashboardItemCreate === "clip" && fromHistory.length > 0) {
    await clipsFromHistory(board, fromHistory);
    return;
  }
  const pending = pageStore.getState().pendingClipText;
  const id = await createClip(board, pending ?? "");
  if (!id) return;
  pageStore.setState({ pendingClipText: null });
  setSignal("hasDashboardItemCreate", null);
  // Opened in its editor (when one is plugged in) with its name field open.
  setDashboard({ newClipId: id });
  if (hasClipEditor()) openClipEditor(id);
  setDashboard({ renameClipId: id });
}

// Memoised: a change elsewhere on the tab leaves this board and its cards as drawn.
export const BoardPanel = memo(BoardPanelView);

const UNBOUND: DndState = { listeners: undefined, attributes: {}, isOver: false };

function BoardPanelView({ board, isSubBoard, tabLayout, panelHeight, onClipMenu }: BoardProps) {
  const { t } = useTranslation("dashboard");
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);
  const editing = useDashboard((state) => state.editBoardId === board.itemId);
  const organized = useDashboard((state) => state.isOrganize || state.organizedBoardId === board.itemId);
  const creating = useSignal("hasDashboardItemCreate") === "clip";
  const historyDragging = useHistory((state) => state.draggingId !== null);
  // Carried by the browser's drag, or by the history list's held drag.
  const [browserOver, setHistoryOver] = useState(false);
  const heldOver = useHistory((state) => state.dropTarget === board.itemId);
  const historyOver = browserOver || heldOver;
  const [boardNode, setBoardNode] = useState<HTMLElement | null>(null);
  const [headNode, setHeadNode] = useState<HTMLElement | null>(null);
  const [dnd, setDnd] = useState<DndState>(UNBOUND);
  const hasSubtitle = Boolean(board.description) && board.showDescription !== false;
  const color = colorClasses(board.color);
  const maxHeight = bodyMaxHeight({ isSubBoard, tabLayout, panelHeight, isEditing: editing, hasSubtitle });
  const openMenu = (x: number, y: number) => setMenu({ x, y });
  return (
    <div ref={setBoardNode} data-board-id={board.itemId} data-testid="board" data-drop-target={historyDragging ? board.itemId : undefined}
      onDragOver={(event) => { if (carriesHistory(event)) { event.preventDefault(); event.stopPropagation(); setHistoryOver(true); } }}
      onDragLeave={() => setHistoryOver(false)}
      onDrop={(event) => { if (carriesHistory(event)) { event.stopPropagation(); setHistoryOver(false); void dropHistoryOnBoard(event, board); } }}
      className={`board-panel_tour flex min-w-0 flex-col rounded-lg border ${borderClass(board.borderWidth)} ${color.border} bg-white dark:bg-slate-800 ${dnd.isOver ? "ring-2 ring-amber-400" : ""} ${isSubBoard ? "mb-1" : "h-full"}`}>
      <DndBinding dragId={`boardhead:${board.itemId}`} dropId={dragId({ type: "board", isSubBoard, boardId: board.itemId })}
        dragData={{ type: "board", boardId: board.itemId, isSubBoard }} dropData={{ type: "board", isSubBoard, boardId: board.itemId }}
        dragDisabled={creating || editing} dragNode={headNode} dropNode={boardNode} onChange={setDnd} unbound={UNBOUND} />
      <div ref={setHeadNode} {...dnd.listeners} {...dnd.attributes} role="heading" aria-level={isSubBoard ? 4 : 3}
        className={`board-panel-header_tour flex items-center gap-1 rounded-t-lg px-2 py-1 ${color.bg}`}
        onContextMenu={(event) => { event.preventDefault(); openMenu(event.clientX, event.clientY); }}
        onDoubleClick={() => { if (!isSubBoard) toggleExpandedBoard(board.itemId); }}>
        <BoardIcon board={board} className={color.text} />
        <span className={`flex-1 truncate text-sm font-semibold ${color.text}`} data-testid="board-name">{board.name}</span>
        {board.name === localName(MOVED_PANEL_NAME) && <span className="text-[10px] text-slate-400" title={board.description ?? ""}>↪</span>}
        {board.description && !hasSubtitle && <span title={board.description}><Info size={12} /></span>}
        <button type="button" title={t("Board Menu")} data-testid="board-menu-button" onPointerDown={(event) => event.stopPropagation()}
          onClick={(event) => { const rect = event.currentTarget.getBoundingClientRect(); openMenu(rect.left, rect.bottom); }}><Ellipsis size={14} /></button>
      </div>
      {hasSubtitle && <div className="line-clamp-2 px-2 text-xs text-slate-500">{board.description}</div>}
      {editing && <BoardEditor board={board} />}
      {historyDragging && (
        <div data-testid="add-zone" className={`m-1 rounded border border-dashed py-1 text-center text-xs ${historyOver ? "border-amber-400 bg-amber-50 dark:bg-amber-900/40" : "border-slate-400 text-slate-500"}`}>
          <Text ns="dashboard" k="Drop To Add" />
        </div>
      )}
      {creating && !historyDragging && (
        <button type="button" data-testid="add-zone" onClick={() => void addClipTo(board)}
          className="m-1 rounded border border-dashed border-slate-400 py-1 text-xs text-slate-500 hover:bg-slate-50 dark:hover:bg-slate-700">
          <Text ns="dashboard" k="Click To Add" />
        </button>
      )}
      <BoardBody board={board} organized={organized} tabLayout={tabLayout} panelHeight={panelHeight} maxHeight={maxHeight} onClipMenu={onClipMenu} />
      {menu && <BoardMenu board={board} x={menu.x} y={menu.y} onClose={() => setMenu(null)} />}
    </div>
  );
}

interface BodyProps extends Omit<BoardProps, "isSubBoard"> {
  organized: boolean;
  maxHeight: number;
}

// The board's children; memoised apart from the board so that the drop
// mark on the board redraws none of them. A long board draws its cards in
// chunks, only those near the body's view.
const BoardBody = memo(function BoardBody({ board, organized, tabLayout, panelHeight, maxHeight, onClipMenu }: BodyProps) {
  const children = board.children ?? [];
  const [body, setBody] = useState<HTMLDivElement | null>(null);
  const split = columns(children, board.layoutSplit);
  const chunked = split.some((column) => column.length > CHUNKED_ABOVE);
  const draw = (child: BoardNode) => (child.isBoard
    ? <BoardPanel key={child.itemId} board={child} isSubBoard tabLayout={tabLayout} panelHeight={panelHeight} onClipMenu={onClipMenu} />
    : <div key={child.itemId} className={maxWidthClass(board.layoutItemsMaxWidth)}><ClipCard clip={child} boardColor={board.color} canDrag={organized} onMenu={onClipMenu} /></div>);
  return (
    <>
      <div ref={setBody} data-testid="board-body" className="flex min-h-8 gap-1 overflow-auto p-1" style={{ maxHeight }}>
        {split.map((column, at) => {
          const divided = at > 0 ? "border-l border-slate-200 pl-1 dark:border-slate-600" : "";
          return chunked
            ? <ChunkedColumn key={at} column={column} body={body} layout={board.layout} className={divided} draw={draw} />
            : <div key={at} className={`min-w-0 flex-1 gap-1 ${layoutClass(board.layout)} ${divided}`}>{column.map(draw)}</div>;
        })}
      </div>
      {children.length === 0 && <div className="px-2 pb-2 text-xs text-slate-400"><Text ns="dashboard" k="No Clips" /></div>}
    </>
  );
});

// Height of a card not drawn yet (with the gap below it), and width of one
// in a row that does not wrap. Too low a height draws a chunk more in each
// long board's first frame.
const CARD_PX = 34;
const NOWRAP_CARD_PX = 140;

interface ColumnProps {
  column: BoardNode[];
  body: HTMLElement | null;
  layout: string | null | undefined;
  className: string;
  draw: (child: BoardNode) => React.ReactNode;
}

// One column of a long board in chunks of cards, each laid out as the whole
// column would be; a row that does not wrap is drawn in chunks along itself.
function ChunkedColumn({ column, body, layout, className, draw }: ColumnProps) {
  const [strip, setStrip] = useState<HTMLDivElement | null>(null);
  const keep = useKept((kept) => chunksHolding(column, kept));
  const nowrap = layout === "flex-nowrap";
  const perRow = gridColumns(layout) ?? 2;
  return (
    <div ref={setStrip} className={`min-w-0 flex-1 ${nowrap ? "flex overflow-x-auto" : ""} ${className}`}>
      <VirtualFlow count={Math.ceil(column.length / CHUNK)} scrollElement={nowrap ? strip : body} horizontal={nowrap}
        estimate={nowrap ? CHUNK * NOWRAP_CARD_PX : Math.ceil(CHUNK / perRow) * CARD_PX} keep={keep} itemKey={String}
        itemClass={nowrap ? "flex shrink-0 gap-1 pr-1" : `gap-1 pb-1 ${layoutClass(layout)}`}>
        {(at) => column.slice(at * CHUNK, (at + 1) * CHUNK).map(draw)}
      </VirtualFlow>
    </div>
  );
}

function BoardIcon({ board, className }: { board: BoardNode; className: string }) {
  const icon = useCustomIcon(board.icon, board.iconVisibility, 14);
  if (icon === null || icon === "hidden") return null;
  if (icon === "pending") return <span className={`inline-block h-3.5 w-3.5 ${className}`} />;
  return <span data-testid="board-icon" title={board.icon ?? ""} className={className}>{icon}</span>;
}

function BoardMenu({ board, x, y, onClose }: { board: BoardNode; x: number; y: number; onClose: () => void }) {
  const armed = useDashboard((state) => state.armedDelete === board.itemId);
  const expanded = useDashboard((state) => state.expandedBoardId === board.itemId);
  const tabs = useCollections((state) => state.tabs);
  const run = (action: () => unknown) => () => { void action(); onClose(); };
  return (
    <Menu x={x} y={y} onClose={onClose} testId="board-menu">
      <MenuItem ns="common" label="Add Clip" onSelect={run(() => addClipTo(board))} />
      <MenuItem label="Add Board" onSelect={run(() => createBoard(board.itemId))} />
      {!board.parentId && <MenuItem label={expanded ? "Close View" : "View"} onSelect={run(() => toggleExpandedBoard(board.itemId))} />}
      <MenuItem label="Edit Board" onSelect={run(() => setDashboard({ editBoardId: board.itemId }))} />
      <MenuItem label="Organize" onSelect={run(() => setDashboard({ organizedBoardId: board.itemId }))} />
      {board.description && <MenuItem label={board.showDescription === false ? "Show Subtitle" : "Hide Subtitle"} onSelect={run(() => updateItem(board.itemId, { showDescription: board.showDescription === false }))} />}
      <SubMenu label="Board Icon">
        <MenuItem label="Hide" onSelect={run(() => updateItem(board.itemId, { iconVisibility: "none" }))} />
        <MenuItem label="Show" onSelect={run(() => updateItem(board.itemId, { iconVisibility: "always" }))} />
        <SubMenu label="Custom Icon">
          <IconGrid current={board.icon} onPick={(icon) => run(() => updateItem(board.itemId, { icon, iconVisibility: "always" }))()} />
          <MenuItem label="RESET" onSelect={run(() => updateItem(board.itemId, { icon: "", iconVisibility: "none" }))} />
        </SubMenu>
      </SubMenu>
      <PositionMenu item={board} />
      {!board.parentId && (
        <SubMenu label="Move To">
          {tabs.filter((tab) => tab.tabId !== board.tabId).map((tab) => <MenuItem key={tab.tabId} label={{ plain: tabLabel(tab) }} onSelect={run(() => boardToOtherTab(board.itemId, tab.tabId))} />)}
        </SubMenu>
      )}
      {!(board.children?.length) && (
        <>
          <MenuSeparator />
          <MenuItem label={armed ? "Click to Confirm" : "Delete Board"} danger={armed}
            onSelect={() => void requestClipDelete(board.itemId, () => deleteItem(board.itemId)).then((decision) => decision === "delete" && onClose())} />
        </>
      )}
    </Menu>
  );
}
