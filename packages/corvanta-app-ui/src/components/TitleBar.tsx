import { startDragging } from "../bridge";
import { Text } from "../i18n/Text";

// The window's own title bar; its menus and buttons come with the title-bar
// screens. Pressing on it moves the window.
export function TitleBar({ isHistoryWindow }: { isHistoryWindow: boolean }) {
  return (
    <header data-testid="title-bar"
      onMouseDown={(event) => event.button === 0 && void startDragging().catch(() => {})}
      className="fixed inset-x-0 top-0 z-20 flex h-(--title-bar) items-center gap-2 bg-slate-200 px-3 text-sm font-semibold text-slate-700 dark:bg-slate-800 dark:text-slate-200">
      <span className="text-sky-700 dark:text-sky-400">Corvanta</span>
      {isHistoryWindow && <span className="font-medium text-slate-500"><Text ns="navbar" k="Clipboard History" /></span>}
    </header>
  );
}
