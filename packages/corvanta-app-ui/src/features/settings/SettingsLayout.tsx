import { useEffect, useRef, useState, type PointerEvent } from "react";
import { NavLink, Outlet, useNavigate } from "react-router";
import { Text } from "../../i18n/Text";
import { MainContainer } from "../../components/MainContainer";
import { useSettings } from "../../state/settings";
import { useUi } from "../../state/ui_store";
import { APP_VERSION } from "../../components/error_report";
import { SETTINGS_SECTIONS } from "./sections";
import { WHATS_NEW_TOUR } from "../tours";
import { startTour, useTourState } from "../tours";
import { SettingsSearch } from "./search/SettingsSearch";
import { clampColumn, readColumn, SETTINGS_COLUMN_KEY } from "./layout_rules";
import "./reveal.css";

// The column's width, dragged with the handle at its right and remembered.
function useColumnWidth() {
  const [width, setWidth] = useState(readColumn);
  const start = useRef<{ x: number; width: number } | null>(null);
  const onPointerDown = (event: PointerEvent) => {
    start.current = { x: event.clientX, width };
    (event.target as HTMLElement).setPointerCapture?.(event.pointerId);
  };
  const onPointerMove = (event: PointerEvent) => {
    if (start.current) setWidth(clampColumn(start.current.width + event.clientX - start.current.x));
  };
  const onPointerUp = () => {
    start.current = null;
    localStorage.setItem(SETTINGS_COLUMN_KEY, String(width));
  };
  return { width, handle: { onPointerDown, onPointerMove, onPointerUp } };
}

export default function SettingsLayout() {
  const navigate = useNavigate();
  const returnRoute = useUi((state) => state.returnRoute);
  const isSimplified = useSettings((state) => state.isSimplifiedLayout);
  const { width, handle } = useColumnWidth();
  const isTourRunning = useTourState((state) => state.current !== null);
  const pane = useRef<HTMLElement>(null);
  useEffect(() => () => { document.querySelectorAll(".pulse-setting,.scale-setting").forEach((n) => n.classList.remove("pulse-setting", "scale-setting")); }, []);
  return (
    <MainContainer>
      <div className={`flex h-full ${isSimplified ? "" : "m-2 h-[calc(100%-1rem)] rounded-lg border border-slate-200 dark:border-slate-700"}`} data-testid="settings-layout">
        <nav className="flex shrink-0 flex-col gap-1 overflow-auto bg-white p-3 dark:bg-slate-800" style={{ width }}>
          <h2 className="px-1 text-base font-semibold"><Text ns="settings" k="Corvanta Settings" /></h2>
          <SettingsSearch inert={isTourRunning} />
          <div className="mt-2 flex flex-col">
            {SETTINGS_SECTIONS.map((section) => (
              <NavLink key={section.path} to={section.path} replace id={`app-settings-${section.path}_tour`}
                className={({ isActive }) => `rounded px-2 py-1 text-sm ${isActive ? "font-bold" : ""}`}>
                <Text ns="navbar" k={section.title} />
              </NavLink>
            ))}
          </div>
          <hr className="my-2 border-slate-200 dark:border-slate-700" />
          <button type="button" id="app-settings-back_tour" className="rounded px-2 py-1 text-left text-sm"
            onClick={() => void navigate(returnRoute || "/history", { replace: true })}>
            <Text k="Back" />
          </button>
          <button type="button" className="mt-auto px-2 pt-4 text-left text-xs text-sky-700 underline dark:text-sky-400" data-testid="whats-new-link"
            onClick={() => startTour(WHATS_NEW_TOUR)}>
            <Text ns="help" k="What's New in {{version}}" values={{ version: APP_VERSION }} />
          </button>
        </nav>
        <div role="separator" aria-orientation="vertical" className="w-1 shrink-0 cursor-col-resize bg-slate-200 dark:bg-slate-700" {...handle} />
        <section ref={pane} data-settings-pane className="flex-1 overflow-auto bg-white p-4 dark:bg-slate-800"><Outlet /></section>
      </div>
    </MainContainer>
  );
}
