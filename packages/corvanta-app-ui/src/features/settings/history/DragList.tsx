import { useState, type ReactNode } from "react";
import { moveItem } from "./rules";

// Rows reordered by dragging; `canDrag` limits which rows take part.
export function DragList<T extends string>({ items, onMove, render, canDrag = () => true, testId }: {
  items: readonly T[]; onMove: (next: T[]) => void; render: (item: T) => ReactNode; canDrag?: (item: T) => boolean; testId?: string;
}) {
  const [dragged, setDragged] = useState<number | null>(null);
  const drop = (to: number) => {
    if (dragged === null || dragged === to || !canDrag(items[to])) return;
    onMove(moveItem(items, dragged, to));
    setDragged(null);
  };
  return (
    <ul className="flex flex-col gap-1" data-testid={testId}>
      {items.map((item, index) => (
        <li key={item} draggable={canDrag(item)} data-item={item}
          onDragStart={() => setDragged(index)} onDragEnd={() => setDragged(null)}
          onDragOver={(event) => { if (canDrag(item)) event.preventDefault(); }} onDrop={() => drop(index)}
          className={`rounded border border-slate-200 px-2 py-1 dark:border-slate-700 ${canDrag(item) ? "cursor-grab" : ""}`}>
          {render(item)}
        </li>
      ))}
    </ul>
  );
}
