import { describe, expect, it } from "vitest";
import type { Active, ClientRect } from "@dnd-kit/core";
import { accessibility, collisions } from "./drag_drop";
import { cardTargets } from "./card_targets";
import { dragId } from "./dnd_ids";

const rect = (left: number, top: number): ClientRect => ({ left, top, width: 100, height: 40, right: left + 100, bottom: top + 40 });

describe("screen-reader texts of a card drag", () => {
  it("name the card under the drag, which the drag library does not know as a target", () => {
    const card = document.createElement("div");
    card.getBoundingClientRect = () => ({ ...rect(0, 100), x: 0, y: 100, toJSON: () => ({}) });
    cardTargets.set("c2", card);
    const active = { id: dragId({ type: "clip", clipId: "c1" }), data: { current: { type: "clip", clipId: "c1" } } } as unknown as Active;
    const hits = collisions({ active, collisionRect: rect(10, 105), droppableRects: new Map(), droppableContainers: [], pointerCoordinates: { x: 20, y: 110 } });
    cardTargets.delete("c2");
    const target = dragId({ type: "clip", clipId: "c2" });
    expect(hits.map((hit) => hit.id)).toEqual([target]);
    const { onDragOver, onDragEnd } = accessibility.announcements;
    expect(onDragOver({ active, over: null })).toBe(`Draggable item ${active.id} was moved over droppable area ${target}.`);
    expect(onDragEnd({ active, over: null })).toBe(`Draggable item ${active.id} was dropped over droppable area ${target}`);
  });
});
