// The menu as a tree: rows of 33 px, drawn only where visible; submenus open
// on click, entries rename in place on double-click or Enter and move by
// drag and drop.
import { useRef, useState } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import { LabelProblemText, useMenuText } from "./menu_texts";
import type { LabelProblem, Row } from "./tree";

export const ROW_PX = 33;

interface Props {
  rows: Row[];
  open: ReadonlySet<string>;
  selected: ReadonlySet<string>;
  onToggle: (id: string) => void;
  onSelect: (id: string, add: boolean) => void;
  onRename: (id: string, name: string) => Promise<LabelProblem | null>;
  onDrop: (draggedId: string, targetId: string) => void;
  canRename: (id: string) => boolean;
  onRefused: (id: string) => void;
}

function RenameField({ name, onDone }: { name: string; onDone: (name: string | null) => Promise<LabelProblem | null> }) {
  const [text, setText] = useState(name);
  const [problem, setProblem] = useState<LabelProblem | null>(null);
  const label = useMenuText()("Rename");
  const finish = async (value: string | null) => setProblem(await onDone(value));
  return (
    <span className="flex flex-1 flex-col">
      <input autoFocus value={text} aria-label={label} onChange={(event) => setText(event.target.value)}
        onBlur={() => void finish(null)} onClick={(event) => event.stopPropagation()}
        onKeyDown={(event) => {
          event.stopPropagation();
          if (event.key === "Enter") void finish(text);
          if (event.key === "Escape") void finish(null);
        }}
        className="rounded border border-sky-400 px-1 text-xs" />
      {problem && <span role="alert" className="text-[10px] text-red-600"><LabelProblemText problem={problem} /></span>}
    </span>
  );
}

export function MenuTree({ rows, open, selected, onToggle, onSelect, onRename, onDrop, canRename, onRefused }: Props) {
  const text = useMenuText();
  const scroller = useRef<HTMLDivElement>(null);
  const [renaming, setRenaming] = useState<string | null>(null);
  // oxlint-disable-next-line react/incompatible-library
  const virtualizer = useVirtualizer({
    count: rows.length, getScrollElement: () => scroller.current, estimateSize: () => ROW_PX, overscan: 10,
    initialRect: { width: 0, height: 600 }, getItemKey: (index) => rows[index].node.id,
  });
  const startRename = (id: string) => (canRename(id) ? setRenaming(id) : onRefused(id));
  return (
    <div ref={scroller} role="tree" aria-label={text("Menu")} data-testid="menu-tree" className="h-full overflow-auto">
      <div style={{ height: virtualizer.getTotalSize(), position: "relative" }}>
        {virtualizer.getVirtualItems().map((virtual) => {
          const { node, depth } = rows[virtual.index];
          return (
            <div key={virtual.key} role="treeitem" aria-selected={selected.has(node.id)} aria-expanded={node.children ? open.has(node.id) : undefined}
              tabIndex={0} draggable={renaming !== node.id} data-id={node.id}
              style={{ position: "absolute", top: 0, left: 0, right: 0, height: ROW_PX, transform: `translateY(${virtual.start}px)`, paddingLeft: 8 + depth * 16 }}
              onClick={(event) => {
                onSelect(node.id, event.ctrlKey || event.metaKey);
                if (node.isFolder && !event.ctrlKey && !event.metaKey) onToggle(node.id);
              }}
              onDoubleClick={() => startRename(node.id)}
              onKeyDown={(event) => { if (event.key === "Enter" && renaming !== node.id) startRename(node.id); }}
              onDragStart={(event) => event.dataTransfer.setData("text/x-menu-entry", node.id)}
              onDragOver={(event) => event.preventDefault()}
              onDrop={(event) => {
                event.preventDefault();
                const dragged = event.dataTransfer.getData("text/x-menu-entry");
                if (dragged && dragged !== node.id) onDrop(dragged, node.id);
              }}
              className={`flex items-center gap-1 border-b border-slate-100 pr-2 text-xs dark:border-slate-700 ${selected.has(node.id) ? "bg-sky-100 dark:bg-sky-900" : ""} ${node.isActive ? "" : "line-through opacity-60"} ${node.isDisabled ? "text-slate-400" : ""}`}>
              <span className="w-3">{node.children ? (open.has(node.id) ? "▾" : "▸") : ""}</span>
              {renaming === node.id
                ? <RenameField name={node.name} onDone={async (name) => {
                    const problem = name === null ? null : await onRename(node.id, name);
                    if (!problem) setRenaming(null);
                    return problem;
                  }} />
                : <span className="flex-1 truncate">{node.isSeparator ? "──────" : node.name}</span>}
              {node.isClip && <span title={text("Menu is a link to a clip")}>🔗</span>}
            </div>
          );
        })}
      </div>
    </div>
  );
}
