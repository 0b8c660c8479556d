import { lazy, Suspense } from "react";
import { Navigate, type RouteObject } from "react-router";
import { RootView } from "./RootView";
import { SETTINGS_SECTIONS, SettingsSection } from "../features/settings/sections";

const PasteMenuView = lazy(() => import("../features/menu/PasteMenuView"));
const SettingsLayout = lazy(() => import("../features/settings/SettingsLayout"));
const ClipEditView = lazy(() => import("../features/editors/register").then((module) => ({ default: module.ClipEditView })));

function Lazy({ view: View }: { view: React.ComponentType }) {
  return <Suspense fallback={null}><View /></Suspense>;
}

// The start of each window: the history window lands on "history-index",
// the main window on "history".
function IndexRedirect() {
  return <Navigate to={window.isHistoryWindow ? "history-index" : "history"} replace />;
}

const settingsChildren: RouteObject[] = [
  { path: "collections/new", element: <SettingsSection path="collections/new" /> },
  { path: "items", element: <SettingsSection path="collections" /> },
  ...SETTINGS_SECTIONS.map((section) => ({ path: section.path, element: <SettingsSection path={section.path} /> })),
];

// The routes, once the frame and the first view have loaded: their own
// chunks, loaded with the page so the first frame never waits for them.
export async function loadRoutes(): Promise<RouteObject[]> {
  const [{ default: Frame }, { default: HistoryAndClipsView }] = await Promise.all([
    import("./Frame"), import("./HistoryAndClipsView"),
  ]);
  return [
    {
      element: <RootView />,
      children: [{
        path: "/",
        element: <Frame />,
        children: [
          { index: true, element: <IndexRedirect /> },
          { path: "menu", element: <Lazy view={PasteMenuView} /> },
          { path: "clip-edit/:itemId", element: <Lazy view={ClipEditView} /> },
          { path: "history", element: <HistoryAndClipsView /> },
          { path: "history-index", element: <HistoryAndClipsView /> },
          { path: "quickpaste-index", element: <HistoryAndClipsView /> },
          { path: "app-settings", element: <Lazy view={SettingsLayout} />, children: settingsChildren },
        ],
      }],
    },
  ];
}
