// A drop target and draggable bound to elements drawn elsewhere (a board's),
// and a draggable alone (a card's). The drag library redraws every user of
// its hooks whenever the drop target (or the dragged element's box) changes;
// kept in these empty components, that redraw costs little, and the card or
// board they serve redraws only when its own state below changed.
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

// The draggable side alone, for a card (cards are drop targets through
// card_targets.ts). It reports the handlers and attributes, and leaves them
// with the card when it goes away.
interface DragBindingProps {
  dragId: string;
  data: DragData;
  disabled: boolean;
  node: HTMLElement | null;
  onChange: (listeners: DraggableSyntheticListeners, attributes: Partial<DraggableAttributes>) => void;
}

export function DragBinding({ dragId, data, disabled, node, onChange }: DragBindingProps) {
  const { setNodeRef, listeners, attributes } = useDraggable({ id: dragId, data, disabled });
  useLayoutEffect(() => setNodeRef(node), [node, setNodeRef]);
  useLayoutEffect(() => onChange(listeners, attributes), [listeners, attributes, onChange]);
  return null;
}
