// The clips dashboard: pinned strip, tabs bar and the current tab's boards,
// with dragging, the clip menu and the boards' keys.
import { DndContext, KeyboardSensor, PointerSensor, useSensor, useSensors } from "@dnd-kit/core";
import { useQuery } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { call } from "../../bridge/commands";
import "../editors/register";
import { Text } from "../../i18n/Text";
import { useUi } from "../../state/ui_store";
import { listenToBoardKeys } from "./board_keys";
import { BoardPanel } from "./BoardPanel";
import { ClipMenu } from "./ClipMenu";
import { CLIPS_QUERY } from "./commands";
import { createBoard } from "./dashboard_ops";
import { collisions, onDragCancel, onDragEnd, onDragOver, onDragStart } from "./drag_drop";
import { PinnedStrip } from "./PinnedStrip";
import { TabsBar } from "./TabsBar";
import { pinnedClips, setClipItems, setCollections, setTabs, useCollections, useDashboard } from "./store";
import { boardRows, boardTree, type ClipItem } from "./tree";

// Outside organize mode a press held 600 ms starts a drag; inside, 5 px.
export const HOLD_CONSTRAINT = { delay: 600, tolerance: 100 };
export const MOVE_CONSTRAINT = { distance: 5 };

function useDashboardData() {
  const collectionsQuery = useQuery({ queryKey: ["get_collections"], queryFn: () => call("get_collections") });
  const clipsQuery = useQuery({ queryKey: [CLIPS_QUERY], queryFn: () => call(CLIPS_QUERY) });
  useEffect(() => { if (collectionsQuery.data) setCollections(collectionsQuery.data); }, [collectionsQuery.data]);
  useEffect(() => {
    const data = clipsQuery.data;
    if (data === undefined) return;
    setTabs(data?.tabs ?? [], data?.collection.collectionId ?? null);
    setClipItems(data?.clips ?? []);
  }, [clipsQuery.data]);
}

type MenuAt = { clip: ClipItem; x: number; y: number; inPinnedStrip: boolean } | null;

export function ClipsDashboard() {
  useDashboardData();
  const tabs = useCollections((state) => state.tabs);
  const currentTab = useCollections((state) => state.currentTab);
  const items = useCollections((state) => state.clipItems);
  const loaded = useCollections((state) => state.tabsLoaded);
  const isShowPinned = useUi((state) => state.isShowPinned);
  const organize = useDashboard((state) => state.isOrganize);
  const expanded = useDashboard((state) => state.expandedBoardId);
  const [menu, setMenu] = useState<MenuAt>(null);
  const panel = useRef<HTMLDivElement>(null);
  const [panelHeight, setPanelHeight] = useState(600);
  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: organize ? MOVE_CONSTRAINT : HOLD_CONSTRAINT }),
    useSensor(KeyboardSensor),
  );
  useEffect(() => listenToBoardKeys(), []);
  useEffect(() => {
    const element = panel.current;
    if (!element || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => setPanelHeight(element.clientHeight));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  const tab = tabs.find((candidate) => candidate.tabId === currentTab);
  const tree = useMemo(() => (currentTab ? boardTree(items, currentTab) : []), [items, currentTab]);
  const pinned = useMemo(() => pinnedClips(items), [items]);
  const onClipMenu = useCallback((clip: ClipItem, x: number, y: number, inPinnedStrip: boolean) => setMenu({ clip, x, y, inPinnedStrip }), []);
  const shown = expanded ? tree.filter((board) => board.itemId === expanded) : tree;
  const rows = boardRows(shown, expanded ? 1 : tab?.tabLayoutSplit ?? 1);
  const full = tab?.tabLayout === "full";
  return (
    <DndContext sensors={sensors} collisionDetection={collisions} onDragStart={onDragStart} onDragOver={onDragOver}
      onDragEnd={(event) => void onDragEnd(event)} onDragCancel={onDragCancel}>
      <div className="clips-dashboard-panel_tour flex h-full min-h-0 flex-col gap-1" data-testid="clips-dashboard">
        {isShowPinned && <div className="shrink-0 basis-[12%] min-h-[4%] max-h-[30%]"><PinnedStrip pinned={pinned} onClipMenu={onClipMenu} /></div>}
        <TabsBar onAddBoard={() => void createBoard(null)} />
        <div ref={panel} className="min-h-0 flex-1 overflow-auto">
          {loaded && tabs.length === 0 && <Empty text="No Tabs or Boards" />}
          {loaded && tabs.length > 0 && tree.length === 0 && <EmptyBoards />}
          {rows.map((row, at) => (
            <div key={at} className={`mb-2 flex gap-2 ${full ? "h-full" : ""}`}>
              {row.map((board) => (
                <div key={board.itemId} className="min-w-[6%] flex-1">
                  <BoardPanel board={board} isSubBoard={false} tabLayout={tab?.tabLayout ?? null} panelHeight={panelHeight} onClipMenu={onClipMenu} />
                </div>
              ))}
            </div>
          ))}
        </div>
        {menu && <ClipMenu clip={items.find((item) => item.itemId === menu.clip.itemId) ?? menu.clip} x={menu.x} y={menu.y} inPinnedStrip={menu.inPinnedStrip} onClose={() => setMenu(null)} />}
      </div>
    </DndContext>
  );
}

function Empty({ text }: { text: string }) {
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
