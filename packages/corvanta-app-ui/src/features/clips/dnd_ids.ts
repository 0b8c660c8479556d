// Drag-and-drop ids and data of the dashboard's draggables and targets.
export type DragData =
  | { type: "tab"; tabId: string }
  | { type: "board"; isSubBoard: boolean; boardId: string }
  | { type: "clip"; clipId: string }
  | { type: "pin" }
  | { type: "addZone"; boardId: string };

export const dragId = (data: DragData): string => {
  switch (data.type) {
    case "tab": return `tab:${data.tabId}`;
    case "board": return `board:${data.boardId}`;
    case "clip": return `clip:${data.clipId}`;
    case "pin": return "pin";
    case "addZone": return `add:${data.boardId}`;
  }
};

export interface Measured {
  id: string;
  type: DragData["type"];
  area: number;
}

// Under the pointer: the smallest clip target when a clip is dragged, else
// the first; then the first intersecting; else the last one found.
export function chooseTarget(under: Measured[], intersecting: Measured[], draggingClip: boolean, last: string | null): string | null {
  if (under.length > 0) {
    if (!draggingClip) return under[0].id;
    const clips = under.filter((target) => target.type === "clip");
    return ([...(clips.length > 0 ? clips : under)].toSorted((a, b) => a.area - b.area)[0]).id;
  }
  return intersecting[0]?.id ?? last;
}
