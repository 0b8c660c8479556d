// A drop target and draggable bound to elements drawn elsewhere. The drag
// library redraws every user of its hooks whenever the drop target (or the
// dragged element's box) changes; kept in this empty component, that redraw
// costs little, and the card or board it serves redraws only when its own
// state below changed.
import { useDraggable, useDroppable, type DraggableAttributes, type DraggableSyntheticListeners } from "@dnd-kit/core";
import { useLayoutEffect } from "react";
import type { DragData } from "./dnd_ids";

export interface DndState {
  listeners: DraggableSyntheticListeners;
  attributes: Partial<DraggableAttributes>;
  isOver: boolean;
}

interface BindingProps {
  dragId: string;
  dropId: string;
  dragData: DragData;
  dropData: DragData;
  dragDisabled: boolean;
  dragNode: HTMLElement | null;
  dropNode: HTMLElement | null;
  onChange: (state: DndState) => void;
  // Reported when the binding goes away.
  unbound: DndState;
}

export function DndBinding({ dragId, dropId, dragData, dropData, dragDisabled, dragNode, dropNode, onChange, unbound }: BindingProps) {
  const { setNodeRef: setDragNode, listeners, attributes } = useDraggable({ id: dragId, data: dragData, disabled: dragDisabled });
  const { setNodeRef: setDropNode, isOver } = useDroppable({ id: dropId, data: dropData });
  useLayoutEffect(() => setDragNode(dragNode), [dragNode, setDragNode]);
  useLayoutEffect(() => setDropNode(dropNode), [dropNode, setDropNode]);
  useLayoutEffect(() => onChange({ listeners, attributes, isOver }), [listeners, attributes, isOver, onChange]);
  useLayoutEffect(() => () => onChange(unbound), [onChange, unbound]);
  return null;
}
