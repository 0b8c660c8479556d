// A row or column of panels with draggable dividers; the sizes are kept
// under "PanelGroup:sizes:<name>" and restored on the next mount.
import { Fragment, useRef, useState, type ReactNode } from "react";
import { moveDivider, readSizes, writeSizes, type PanelLimits } from "./panel_sizes";

export interface PanelSpec extends PanelLimits {
  id: string;
  content: ReactNode;
  className?: string;
}

interface GroupProps {
  name: string;
  direction: "horizontal" | "vertical";
  panels: PanelSpec[];
  // Draws the panels in the opposite order (the dividers follow).
  reversed?: boolean;
  className?: string;
  // Added to every divider (the tours point at the main view's divider).
  dividerClassName?: string;
  testId?: string;
}

const limitsKey = (panels: PanelSpec[]) => panels.map((panel) => `${panel.id}:${panel.defaultSize}:${panel.minSize}:${panel.maxSize}`).join("|");

export function ResizablePanels({ name, direction, panels, reversed = false, className = "", dividerClassName = "", testId }: GroupProps) {
  const group = useRef<HTMLDivElement>(null);
  const key = `${name}#${limitsKey(panels)}`;
  const [state, setState] = useState(() => ({ key, sizes: readSizes(name, panels) }));
  const sizes = state.key === key ? state.sizes : readSizes(name, panels);
  const horizontal = direction === "horizontal";
  const startDrag = (at: number) => (event: React.PointerEvent<HTMLDivElement>) => {
    const box = group.current?.getBoundingClientRect();
    const length = box ? (horizontal ? box.width : box.height) : 0;
    if (length <= 0) return;
    event.preventDefault();
    event.stopPropagation();
    const handle = event.currentTarget;
    handle.setPointerCapture?.(event.pointerId);
    const origin = horizontal ? event.clientX : event.clientY;
    const from = sizes;
    let last = from;
    const onMove = (move: PointerEvent) => {
      const delta = (((horizontal ? move.clientX : move.clientY) - origin) / length) * 100 * (reversed ? -1 : 1);
      last = moveDivider(from, panels, at, delta);
      setState({ key, sizes: last });
    };
    const onUp = () => {
      handle.removeEventListener("pointermove", onMove);
      handle.removeEventListener("pointerup", onUp);
      handle.removeEventListener("pointercancel", onUp);
      writeSizes(name, last);
    };
    handle.addEventListener("pointermove", onMove);
    handle.addEventListener("pointerup", onUp);
    handle.addEventListener("pointercancel", onUp);
  };
  const flow = horizontal ? (reversed ? "flex-row-reverse" : "flex-row") : (reversed ? "flex-col-reverse" : "flex-col");
  return (
    <div ref={group} className={`flex min-h-0 min-w-0 ${flow} ${className}`} data-panel-group={name} data-testid={testId}>
      {panels.map((panel, at) => (
        <Fragment key={panel.id}>
          {at > 0 && (
            <div role="separator" aria-orientation={horizontal ? "vertical" : "horizontal"} data-testid="panel-divider"
              aria-valuenow={Math.round(sizes[at - 1])} onPointerDown={startDrag(at - 1)}
              className={`flex shrink-0 touch-none [&:hover>span]:opacity-100 items-center justify-center ${horizontal ? "w-2 cursor-col-resize" : "h-2 cursor-row-resize"} ${dividerClassName}`}>
              <span className={`rounded-full bg-slate-300 opacity-0 transition-opacity dark:bg-slate-600 ${horizontal ? "h-8 w-1" : "h-1 w-8"}`} />
            </div>
          )}
          <div data-panel-id={panel.id} data-panel-size={sizes[at].toFixed(1)} className={`min-h-0 min-w-0 overflow-hidden ${panel.className ?? ""}`}
            style={{ flex: `${sizes[at]} 1 0px` }}>
            {panel.content}
          </div>
        </Fragment>
      ))}
    </div>
  );
}
