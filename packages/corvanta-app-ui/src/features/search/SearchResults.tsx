// The shown group's results, drawn with the dashboard's clip cards and
// boards; menu entries indented by depth. The selected one is marked and
// kept in view.
import { ArrowRight, Copy, Folder } from "lucide-react";
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { Text, type TextKey } from "../../i18n/Text";
import { settings } from "../../state/settings";
import { BoardPanel, ClipCard, ClipMenu } from "../clips";
import type { ClipItem } from "../../entities/clips/tree";
import { needleOf, type BoardResult, type Group, type MenuResult, type SearchResults as Results } from "./matching";
import { copyMenuEntry, hasValue, locateResult, openBoard } from "./running";
import { closeSoon, select, useSearch } from "./store";
import { plainText, useTextLanguage } from "../../i18n/plain_text";

function Selectable({ at, children, className = "" }: { at: number; children: ReactNode; className?: string }) {
  const selected = useSearch((state) => state.selected === at);
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => { if (selected) box.current?.scrollIntoView?.({ block: "nearest", behavior: "smooth" }); }, [selected]);
  return (
    <div ref={box} data-search-index={at} data-selected={selected || undefined} onMouseDown={() => select(at)}
      className={`rounded-md ${selected ? "ring-2 ring-sky-500" : ""} ${className}`}>
      {children}
    </div>
  );
}

function BoardTitle({ result, children }: { result: BoardResult; children?: ReactNode }) {
  return (
    <div className="flex items-center gap-2 px-1 pt-2 pb-0.5 text-xs text-slate-500" data-testid="search-board-title">
      <span className="truncate font-semibold text-slate-700 dark:text-slate-200">{result.board.name}</span>
      <span className="rounded bg-slate-100 px-1.5 dark:bg-slate-700">{result.tabName}</span>
      {children}
    </div>
  );
}

type MenuAt = { clip: ClipItem; x: number; y: number } | null;

// Long result lists are drawn a page at a time: more when the end scrolls
// into view or the selection goes past it.
export const PAGE = 60;
// A board draws all its clips: fewer of them to a page.
const BOARD_PAGE = 6;

function useShownLimit(total: number, page = PAGE) {
  const [limit, setLimit] = useState(page);
  const selected = useSearch((state) => state.selected);
  const end = useRef<HTMLDivElement>(null);
  const shown = Math.max(limit, (selected ?? -1) + 1);
  useEffect(() => {
    const element = end.current;
    if (!element || typeof IntersectionObserver === "undefined") return;
    const observer = new IntersectionObserver((entries) => { if (entries.some((entry) => entry.isIntersecting)) setLimit(shown + page); });
    observer.observe(element);
    return () => observer.disconnect();
  }, [shown, page]);
  const more = shown < total ? <div ref={end} className="h-2" data-testid="global-search-more" /> : null;
  return { shown, more };
}

// The first `limit` clips, by board.
export function firstClips(boards: BoardResult[], limit: number): BoardResult[] {
  const kept: BoardResult[] = [];
  let left = limit;
  for (const board of boards) {
    if (left <= 0) break;
    kept.push(board.clips.length <= left ? board : { ...board, clips: board.clips.slice(0, left) });
    left -= board.clips.length;
  }
  return kept;
}

function ClipResults({ all, total, term }: { all: BoardResult[]; total: number; term: string }) {
  const { shown, more } = useShownLimit(total);
  const boards = firstClips(all, shown);
  const [menu, setMenu] = useState<MenuAt>(null);
  const onMenu = useCallback((clip: ClipItem, x: number, y: number) => setMenu({ clip, x, y }), [setMenu]);
  // Where each board's clips start in the list the arrows step through.
  const starts: number[] = [];
  boards.reduce((sum, board) => { starts.push(sum); return sum + board.clips.length; }, 0);
  return (
    <>
      {boards.map((result, board) => (
        <section key={result.board.itemId} data-testid="search-clips-board">
          <BoardTitle result={result} />
          {result.clips.map((clip, at) => (
            <Selectable key={clip.itemId} at={starts[board] + at}>
              <ClipCard clip={clip} boardColor={result.board.color} canDrag={false} onMenu={onMenu} searchTerm={term}
                onLocate={(found) => locateResult(found, result.tabId)} />
            </Selectable>
          ))}
        </section>
      ))}
      {more}
      {menu && <ClipMenu clip={menu.clip} x={menu.x} y={menu.y} inPinnedStrip={false} onClose={() => setMenu(null)} />}
    </>
  );
}

function BoardResults({ all }: { all: BoardResult[] }) {
  useTextLanguage();
  const { shown, more } = useShownLimit(all.length, BOARD_PAGE);
  const boards = all.slice(0, shown);
  const [menu, setMenu] = useState<MenuAt>(null);
  const onMenu = useCallback((clip: ClipItem, x: number, y: number) => setMenu({ clip, x, y }), [setMenu]);
  return (
    <>
      {boards.map((result, at) => (
        <Selectable key={result.board.itemId} at={at} className="mb-1">
          <BoardTitle result={result}>
            <button type="button" title={plainText("navbar", "Go to Board")} aria-label={plainText("navbar", "Go to Board")} className="ml-auto rounded p-0.5 hover:bg-slate-200 dark:hover:bg-slate-600"
              onClick={() => openBoard(result)}><ArrowRight size={12} /></button>
          </BoardTitle>
          <BoardPanel board={{ ...result.board, children: result.clips }} isSubBoard tabLayout={null} panelHeight={400} onClipMenu={onMenu} />
        </Selectable>
      ))}
      {more}
      {menu && <ClipMenu clip={menu.clip} x={menu.x} y={menu.y} inPinnedStrip={false} onClose={() => setMenu(null)} />}
    </>
  );
}

function copyFromRow(row: MenuResult) {
  void copyMenuEntry(row.entry);
  if (settings().isAutoCloseOnCopyPaste) closeSoon();
}

function MenuResults({ all }: { all: MenuResult[] }) {
  useTextLanguage();
  const { shown, more } = useShownLimit(all.length);
  const rows = all.slice(0, shown);
  return (
    <div role="tree" aria-label={plainText("navbar", "Menu")}>
      {rows.map((row, at) => (
        <Selectable key={row.entry.itemId} at={at}>
          <div role="treeitem" aria-selected={false} style={{ paddingLeft: 8 + row.depth * 16 }} data-testid="search-menu-entry"
            onDoubleClick={() => { if (hasValue(row.entry)) copyFromRow(row); }}
            className={`group flex h-8 items-center gap-1 border-b border-slate-100 pr-2 text-xs dark:border-slate-700 ${row.isMatch ? "" : "text-slate-400"} ${row.entry.isDisabled ? "italic" : ""}`}>
            {row.entry.isFolder ? <Folder size={12} className="text-slate-400" /> : <span className="w-3" />}
            <span className="flex-1 truncate">{row.entry.isSeparator ? "──────" : row.entry.name}</span>
            {hasValue(row.entry) && (
              <button type="button" title={plainText("navbar", "Copy to Clipboard")} aria-label={plainText("navbar", "Copy to Clipboard")} className="hidden group-hover:block"
                onClick={(event) => { event.stopPropagation(); copyFromRow(row); }}><Copy size={12} /></button>
            )}
          </div>
        </Selectable>
      ))}
      {more}
    </div>
  );
}

const NOTHING_IN: Record<Group, TextKey<"navbar">> = {
  clips: "Nothing found in clips.", boards: "Nothing found in boards.", menus: "Nothing found in menus.",
};

function Message({ text }: { text: TextKey<"navbar"> }) {
  return <div className="p-6 text-center text-sm text-slate-400" data-testid="global-search-message"><Text ns="navbar" k={text} /></div>;
}

export function SearchResults({ results, group, term }: { results: Results; group: Group; term: string }) {
  const hasTerm = needleOf(term) !== null;
  const { counts } = results;
  if (!hasTerm) return <Message text="Type what you looking for..." />;
  if (counts.clips + counts.boards + counts.menus === 0) return <Message text="Nothing found in clips, boards or menus." />;
  if (counts[group] === 0) return <Message text={NOTHING_IN[group]} />;
  if (group === "clips") return <ClipResults all={results.clips} total={counts.clips} term={term.trim()} />;
  if (group === "boards") return <BoardResults all={results.boards} />;
  return <MenuResults all={results.menus} />;
}
