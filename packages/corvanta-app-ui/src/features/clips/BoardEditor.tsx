// A board's edit panel: name, subtitle, colour, border and layout.
import { useRef, useState } from "react";
import { Text } from "../../i18n/Text";
import { askQuestion, showMessage } from "../../bridge/dialogs";
import { deleteItem, updateItem } from "./commands";
import { setDashboard } from "../../entities/clips/store";
import { ColorBorderChooser } from "./ColorBorderChooser";
import { boardNameProblem, LAYOUTS, nextGridLayout, nextLayoutSplit, nextMaxWidth, type BoardNode } from "../../entities/clips/tree";
import { plainText } from "../../i18n/plain_text";
import { useTranslation } from "react-i18next";

// Each change is one update; clicks while one is pending are ignored.
function usePendingGuard() {
  const pending = useRef(false);
  return (run: () => Promise<unknown>) => {
    if (pending.current) return;
    pending.current = true;
    void run().finally(() => { pending.current = false; });
  };
}

export async function deleteBoardAsked(board: BoardNode) {
  if (board.children?.length) {
    await showMessage(plainText("dashboard", "You'll need to clear this board of all clips and subboards before it can be deleted."), plainText("dashboard", "Board is Not Empty"), "info").catch(() => {});
    return;
  }
  const text = plainText("dashboard", "Are you sure you want to delete {{name}} board?", { name: board.name });
  const title = plainText("dashboard", "Delete Board");
  if (await askQuestion(text, title, title, plainText("dashboard", "Cancel"))) {
    await deleteItem(board.itemId);
    setDashboard({ editBoardId: null });
  }
}

export function BoardEditor({ board }: { board: BoardNode }) {
  const { t } = useTranslation("dashboard");
  const [name, setName] = useState(board.name);
  const guard = usePendingGuard();
  const problem = boardNameProblem(name);
  const update = (fields: Parameters<typeof updateItem>[1]) => guard(() => updateItem(board.itemId, fields));
  const saveName = () => { if (!problem && name.trim()) update({ name: name.trim() }); };
  const hasChildren = Boolean(board.children?.length);
  const grid = (board.layout ?? "").startsWith("grid-cols-");
  return (
    <div className="space-y-1 border-b border-slate-200 p-2 text-xs dark:border-slate-600" data-testid="board-editor" onPointerDown={(event) => event.stopPropagation()}>
      <div className="flex gap-1">
        <input autoFocus value={name} placeholder={t("Enter board title")} aria-label={t("Board name")} onChange={(event) => setName(event.target.value)}
          onFocus={(event) => event.currentTarget.select()}
          onKeyDown={(event) => { event.stopPropagation(); if (event.key === "Enter") saveName(); if (event.key === "Escape") setDashboard({ editBoardId: null }); }}
          className="flex-1 rounded border px-1 py-0.5 text-sm dark:bg-slate-700" />
        <button type="button" className="rounded bg-slate-200 px-2 dark:bg-slate-600" onClick={saveName}><Text ns="dashboard" k="Rename" /></button>
      </div>
      {problem && <div className="text-red-600"><Text ns="dashboard" k={problem} /></div>}
      <textarea defaultValue={board.description ?? ""} placeholder={t("Enter board subtitle or description")} aria-label={t("Board subtitle")} rows={2}
        onKeyDown={(event) => event.stopPropagation()}
        onBlur={(event) => event.target.value !== (board.description ?? "") && update({ description: event.target.value })}
        className="w-full rounded border px-1 dark:bg-slate-700" />
      <ColorBorderChooser color={board.color} borderWidth={board.borderWidth} widths={[0, 1, 2, 3]} onChange={update} />
      {hasChildren && (
        <div className="flex flex-wrap items-center gap-1" data-testid="board-layout">
          <Text ns="dashboard" k="Change Layout" />
          {LAYOUTS.map((layout) => (
            <button key={layout} type="button" onClick={() => update({ layout })} className={`rounded px-1 ${(board.layout ?? "flex-auto") === layout ? "bg-slate-300 dark:bg-slate-500" : ""}`}>{layout}</button>
          ))}
          <button type="button" title={t("Number of columns")} onClick={() => update({ layout: grid ? nextGridLayout(board.layout) : "grid-cols-1" })}
            className={`rounded px-1 ${grid ? "bg-slate-300 dark:bg-slate-500" : ""}`}>{t("grid")} {grid ? board.layout?.slice(-1) : ""}</button>
          <button type="button" title={t("Vertical Split")} onClick={() => update({ layoutSplit: nextLayoutSplit(board.layoutSplit) })} className="rounded px-1">
            <Text ns="dashboard" k="Vertical Split" />{board.layoutSplit > 1 && ` ${board.layoutSplit}`}
          </button>
          <button type="button" title={t("Layout Max Width")} onClick={() => update({ layoutItemsMaxWidth: nextMaxWidth(board.layoutItemsMaxWidth) })} className="rounded px-1">
            {board.layoutItemsMaxWidth ?? t("fit")}
          </button>
        </div>
      )}
      <div className="flex justify-between">
        <button type="button" className="text-red-600" onClick={() => void deleteBoardAsked(board)}><Text ns="dashboard" k="Delete board" /></button>
        <button type="button" className="rounded bg-slate-200 px-2 dark:bg-slate-600" onClick={() => setDashboard({ editBoardId: null, newBoardId: null })}><Text ns="dashboard" k="Done" /></button>
      </div>
    </div>
  );
}
