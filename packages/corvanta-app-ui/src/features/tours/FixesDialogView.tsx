// The last page of the tour of what is new: the further fixes.
import { useEffect } from "react";
import { Text } from "../../i18n/Text";
import type { FixesDialog } from "./tour_store";
import { FIXES_HEADING, WHATS_NEW_FIXES } from "./tour_texts";

const BUTTON = "rounded px-3 py-1 text-xs font-medium";

export function FixesDialogView({ fixes }: { fixes: FixesDialog }) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") fixes.done();
      else if (event.key === "ArrowLeft") fixes.previous();
      else return;
      event.preventDefault();
      event.stopPropagation();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [fixes]);
  return (
    <div className="fixed inset-0 z-[10002] flex items-center justify-center bg-black/65">
      <div role="dialog" aria-modal="true" aria-labelledby="whats-new-fixes-title" data-whats-new-fixes
        className="max-h-[80vh] w-[420px] overflow-auto rounded-lg bg-white p-5 text-sm text-slate-800 shadow-xl dark:bg-slate-800 dark:text-slate-100">
        <h2 id="whats-new-fixes-title" className="mb-3 text-base font-semibold"><Text ns="tours" k={FIXES_HEADING} /></h2>
        <ul className="space-y-2">
          {WHATS_NEW_FIXES.map((fix) => (
            <li key={fix.title}>
              <p className="font-medium"><Text ns="tours" k={fix.title} /></p>
              <p className="text-slate-500 dark:text-slate-400"><Text ns="tours" k={fix.text} /></p>
            </li>
          ))}
        </ul>
        <div className="mt-4 flex items-center gap-2">
          <span className="flex-1 text-xs text-slate-500">{fixes.counter}</span>
          <button type="button" className={`${BUTTON} bg-slate-200 dark:bg-slate-700`} onClick={fixes.previous}><Text ns="tours" k="Previous" /></button>
          <button type="button" className={`${BUTTON} bg-sky-600 text-white`} onClick={fixes.done} autoFocus><Text ns="tours" k="Done" /></button>
        </div>
      </div>
    </div>
  );
}
