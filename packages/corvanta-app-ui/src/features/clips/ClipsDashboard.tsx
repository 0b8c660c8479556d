// The clips dashboard: pinned strip, tabs bar and the current tab's boards,
// with dragging, the clip menu and the boards' keys.
import { DndContext, KeyboardSensor, PointerSensor, useSensor, useSensors } from "@dnd-kit/core";
import { useQuery } from "@tanstack/react-query";
import { memo, useCallback, useEffect, useMemo, useState, type ComponentProps } from "react";
import { useShallow } from "zustand/react/shallow";
import { commandQuery, useCommandQuery } from "../../bridge/queries";
import { dashboardListing } from "../../state/early_clips";
import { Text, type TextKey } from "../../i18n/Text";
import { useUi } from "../../state/ui_store";
import { ResizablePanels } from "../../components/ResizablePanels";
import { onHistoryDroppedOnBoard } from "../history";
import { listenToBoardKeys, setClipMenuOpener } from "./board_keys";
import { BoardPanel } from "./BoardPanel";
import { CardTargets } from "./card_targets";
import { ClipMenu } from "./ClipMenu";
import { CLIPS_QUERY } from "./commands";
import { createBoard } from "./dashboard_ops";
import { collisions, onDragCancel, onDragEnd, onDragOver, onDragStart } from "./drag_drop";
import { historyDroppedOnBoard } from "./history_drop";
import { LargeClipView } from "./LargeClipView";
import { PinnedStrip } from "./PinnedStrip";
import { TabsBar } from "./TabsBar";
import { setClipItems, sharedBoardTree, setCollections, setDashboard, setTabs, useCollections, useDashboard, type CollectionsState } from "../../entities/clips/store";
import { boardRows, itemById, type ClipItem } from "../../entities/clips/tree";
import { rowsHolding, useKept } from "./drawn";
import { VirtualFlow } from "./VirtualFlow";
import { setClipEditorLoader } from "../../entities/clips/editor_seam";
import { loadClipEditors } from "../editors";

// The dashboard edits its clips in the editors, loaded with the first clip opened for editing.
setClipEditorLoader(loadClipEditors);

// Board sizes are remembered per tab and row; the preferences screen finds
// them by the "-panel-group-N" ending.
export const boardGroupName = (tabId: string, row: number) => `${tabId}-panel-group-${row}`;

// Outside organize mode a press held 600 ms starts a drag; inside, 5 px.
export const HOLD_CONSTRAINT = { delay: 600, tolerance: 100 };
export const MOVE_CONSTRAINT = { distance: 5 };

// A row of boards not measured yet: a header and a full body, as on a large
// tab, whose first frame then draws no row beyond the view; shorter rows are
// measured and the rows after them drawn in the next.
const ROW_ESTIMATE_PX = 430;

function useDashboardData() {
  const collectionsQuery = useCommandQuery("get_collections");
  // Its first listing is the one the page asked for as it started.
  const clipsQuery = useQuery({ ...commandQuery(CLIPS_QUERY), queryFn: dashboardListing });
  useEffect(() => { if (collectionsQuery.data) setCollections(collectionsQuery.data); }, [collectionsQuery.data]);
  useEffect(() => {
    const data = clipsQuery.data;
    if (data === undefined) return;
    setTabs(data?.tabs ?? [], data?.collection.collectionId ?? null);
    setClipItems(data?.clips ?? []);
  }, [clipsQuery.data]);
}

type MenuAt = { clip: ClipItem; x: number; y: number; inPinnedStrip: boolean } | null;

// The current tab's board tree; the dashboard draws from it the rows of its
// top-level boards (by id), and each board takes its own node, so that a
// change of clips (a live move while dragging) draws only the boards holding
// them.
const tabTree = (state: CollectionsState) => sharedBoardTree(state.clipItems, state.currentTab);
const topBoardIds = (state: CollectionsState) => tabTree(state).map((board) => board.itemId);

export function ClipsDashboard() {
  useDashboardData();
  const tabs = useCollections((state) => state.tabs);
  const currentTab = useCollections((state) => state.currentTab);
  const boardIds = useCollections(useShallow(topBoardIds));
  const loaded = useCollections((state) => state.tabsLoaded);
  const isShowPinned = useUi((state) => state.isShowPinned);
  const organize = useDashboard((state) => state.isOrganize);
  const expanded = useDashboard((state) => state.expandedBoardId);
  const expandedFull = useDashboard((state) => state.isExpandedFull);
  const [menu, setMenu] = useState<MenuAt>(null);
  const [panel, setPanel] = useState<HTMLDivElement | null>(null);
  const [panelHeight, setPanelHeight] = useState(600);
  const sensors = useSensors(
    // Stable options keep the cards' drag listeners (and so the cards) as they are.
    useSensor(PointerSensor, useMemo(() => ({ activationConstraint: organize ? MOVE_CONSTRAINT : HOLD_CONSTRAINT }), [organize])),
    useSensor(KeyboardSensor),
  );
  useEffect(() => listenToBoardKeys(), []);
  // Entries of the history list held and dropped on a board.
  useEffect(() => onHistoryDroppedOnBoard(historyDroppedOnBoard), []);
  useEffect(() => {
    if (!panel || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => setPanelHeight(panel.clientHeight));
    observer.observe(panel);
    return () => observer.disconnect();
  }, [panel]);
  const tab = tabs.find((candidate) => candidate.tabId === currentTab);
  const pinned = useCollections((state) => state.pinnedClips);
  const onClipMenu = useCallback((clip: ClipItem, x: number, y: number, inPinnedStrip: boolean) => setMenu({ clip, x, y, inPinnedStrip }), []);
  useEffect(() => setClipMenuOpener(onClipMenu), [onClipMenu]);
  // A board that went away (or a sub-board) leaves all boards shown.
  const alone = boardIds.includes(expanded ?? "") ? expanded : null;
  const split = alone ? 1 : tab?.tabLayoutSplit ?? 1;
  const rows = useMemo(() => boardRows(alone ? [alone] : boardIds, split), [alone, boardIds, split]);
  const full = alone ? expandedFull : tab?.tabLayout === "full";
  const boardsPanel = (
    <>
      <TabsBar onAddBoard={() => void createBoard(null)} />
      <div ref={setPanel} className="min-h-0 flex-1 overflow-auto">
        {loaded && tabs.length === 0 && <Empty text="No Tabs or Boards" />}
        {loaded && tabs.length > 0 && boardIds.length === 0 && <EmptyBoards />}
        {alone && (
          <div className="flex justify-end pb-1">
            <button type="button" data-testid="expand-view" className="rounded bg-slate-100 px-2 text-xs dark:bg-slate-700" onClick={() => setDashboard({ isExpandedFull: !expandedFull })}>
              <Text ns="dashboard" k={expandedFull ? "Collapse View" : "Expand View"} />
            </button>
          </div>
        )}
        <BoardRows rows={rows} tabId={currentTab ?? ""} tabLayout={tab?.tabLayout ?? null} full={full} panel={panel} panelHeight={panelHeight} onClipMenu={onClipMenu} />
      </div>
    </>
  );
  return (
    <DndContext sensors={sensors} collisionDetection={collisions} onDragStart={onDragStart} onDragOver={onDragOver}
      onDragEnd={(event) => void onDragEnd(event)} onDragCancel={onDragCancel}>
      <CardTargets.Provider value>
        <div className="clips-dashboard-panel_tour relative flex h-full min-h-0 flex-col gap-1" data-testid="clips-dashboard">
          {isShowPinned ? (
            <ResizablePanels name="ClipsDashboard" direction="vertical" className="min-h-0 flex-1" panels={[
              { id: "pinned", defaultSize: 12, minSize: 4, maxSize: 30, content: <PinnedStrip pinned={pinned} onClipMenu={onClipMenu} /> },
              { id: "boards", minSize: 20, className: "flex flex-col gap-1", content: boardsPanel },
            ]} />
          ) : boardsPanel}
          <LargeClipView onMenu={onClipMenu} />
          {menu && <OpenClipMenu menu={menu} onClose={() => setMenu(null)} />}
        </div>
      </CardTargets.Provider>
    </DndContext>
  );
}

interface RowsProps {
  rows: string[][];
  tabId: string;
  tabLayout: string | null;
  full: boolean;
  panel: HTMLDivElement | null;
  panelHeight: number;
  onClipMenu: (clip: ClipItem, x: number, y: number, inPinnedStrip: boolean) => void;
}

// The rows of top-level boards, memoised with the rows they keep drawn: a
// drag starting or ending draws these again, not the dashboard around them.
const BoardRows = memo(function BoardRows({ rows, tabId, tabLayout, full, panel, panelHeight, onClipMenu }: RowsProps) {
  const keptRows = useKept((kept) => rowsHolding(rows, kept));
  return (
    <VirtualFlow count={rows.length} scrollElement={panel} estimate={full ? panelHeight : ROW_ESTIMATE_PX} keep={keptRows}
      itemKey={(at) => `${tabId}-${at}`} itemClass={`pb-2 ${full ? "h-full" : ""}`}>
      {(at) => (
        <ResizablePanels name={boardGroupName(tabId, at)} direction="horizontal" className={full ? "h-full" : ""}
          panels={rows[at].map((boardId) => ({
            id: boardId, defaultSize: 50, minSize: 6,
            content: <TopBoard boardId={boardId} tabLayout={tabLayout} panelHeight={panelHeight} onClipMenu={onClipMenu} />,
          }))} />
      )}
    </VirtualFlow>
  );
});

type TopBoardProps = Omit<ComponentProps<typeof BoardPanel>, "board" | "isSubBoard"> & { boardId: string };

// Memoised: the dashboard drawing again (a drag starting) leaves the boards.
const TopBoard = memo(function TopBoard({ boardId, ...props }: TopBoardProps) {
  const board = useCollections((state) => tabTree(state).find((node) => node.itemId === boardId));
  return board ? <BoardPanel board={board} isSubBoard={false} {...props} /> : null;
});

// The menu shows the clip as it is now.
function OpenClipMenu({ menu, onClose }: { menu: NonNullable<MenuAt>; onClose: () => void }) {
  const clip = useCollections((state) => itemById(state.clipItems, menu.clip.itemId)) ?? menu.clip;
  return <ClipMenu clip={clip} x={menu.x} y={menu.y} inPinnedStrip={menu.inPinnedStrip} onClose={onClose} />;
}

function Empty({ text }: { text: TextKey<"dashboard"> }) {
  return <div className="p-6 text-center text-sm text-slate-400" data-testid="dashboard-empty"><Text ns="dashboard" k={text} /></div>;
}

function EmptyBoards() {
  return (
    <div className="flex flex-col items-center gap-2 p-6 text-sm text-slate-400" data-testid="dashboard-empty">
      <span className="text-xs uppercase"><Text ns="dashboard" k="Dashboard" /></span>
      <button type="button" className="rounded bg-slate-200 px-3 py-1 text-slate-700 dark:bg-slate-600 dark:text-slate-100" onClick={() => void createBoard(null)}>
        <Text ns="dashboard" k="Add First Board" />
      </button>
      <span><Text ns="dashboard" k="Create Board" /></span>
      <span className="text-xs"><Text ns="dashboard" k="No Boards" /></span>
    </div>
  );
}
