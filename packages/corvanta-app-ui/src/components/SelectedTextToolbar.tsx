import { useLayoutEffect, useRef, useState, type RefObject } from "react";
import { ClipboardPaste, Copy, Plus } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useCopyPasteText, type CopyState } from "../hooks/use_copy_paste_text";
import { useSelectionToolbar } from "../hooks/use_selection_toolbar";
import { usePage } from "../state/page_state";
import { useLoadedModule } from "../hooks/use_loaded_module";

// The dialog (and the dialog primitives) load when the user first asks for it.
const loadAddDialog = () => import("./AddToClipOrMenuDialog");

function useStateLabel(state: CopyState): string | null {
  const { t } = useTranslation();
  if (state.kind === "countdown") return t("Paste in {{pastingCountDown}}...", { pastingCountDown: state.seconds });
  if (state.kind === "copied") return t("Copied");
  return state.kind === "pasted" ? t("Pasted") : null;
}

// Offers copy, paste and "Add to clip or menu" above text selected in the
// container; with Alt held the first button pastes.
export function SelectedTextToolbar({ container }: { container: RefObject<HTMLElement | null> }) {
  const { t } = useTranslation();
  const { state: copyState, actions: copier } = useCopyPasteText();
  const { place, text, show, hide } = useSelectionToolbar(container, copier);
  const [dialogText, setDialogText] = useState<string | null>(null);
  const addDialog = useLoadedModule(loadAddDialog, dialogText !== null);
  const altHeld = usePage((state) => state.isAltHeld);
  const label = useStateLabel(copyState);
  const bar = useRef<HTMLDivElement>(null);

  // Keeps the whole bar inside the container.
  useLayoutEffect(() => {
    const element = bar.current;
    const room = container.current?.clientWidth;
    if (!element || !place || !room) return;
    const half = element.offsetWidth / 2;
    element.style.left = `${Math.min(Math.max(place.left, half), Math.max(half, room - half))}px`;
    const roomAbove = place.top >= element.offsetHeight;
    element.style.top = `${roomAbove ? place.top : place.below + element.offsetHeight}px`;
    // The label changes the bar's width, so it places the bar again.
    // oxlint-disable-next-line react/exhaustive-effect-dependencies
  }, [place, container, label]);

  const closeDialog = () => {
    setDialogText(null);
    setTimeout(show, 0);
  };
  return (
    <>
      {place && (
        <div ref={bar} data-selection-toolbar style={{ left: place.left, top: place.top }}
          className="absolute z-30 flex -translate-x-1/2 -translate-y-full items-center gap-1 rounded-md bg-slate-900 px-1.5 py-1 text-xs text-white shadow-lg">
          <button type="button" aria-label={altHeld ? t("Paste") : t("Copy")} className="rounded p-1 hover:bg-slate-700"
            onClick={(event) => void copier.run(text, event.altKey || altHeld)}>
            {altHeld ? <ClipboardPaste size={14} /> : <Copy size={14} />}
          </button>
          {label && <span className="px-1">{label}</span>}
          <button type="button" className="flex items-center gap-1 rounded px-1.5 py-1 hover:bg-slate-700"
            onClick={() => { setDialogText(text); hide(); }}>
            <Plus size={14} /> {t("Add to clip or menu")}
          </button>
        </div>
      )}
      {dialogText !== null && addDialog && <addDialog.AddToClipOrMenuDialog text={dialogText} onClose={closeDialog} />}
    </>
  );
}
