import * as Dialog from "@radix-ui/react-dialog";
import { Text } from "../i18n/Text";
import { navigateTo } from "../state/navigation";
import { pageStore } from "../state/page_state";
import { setSignal, signalStore } from "../state/signal_store";

export const EDITOR_DELAY_MS = 300;

// The text waits for the board the user picks; leaving clip creation drops it.
function offerClipText(text: string) {
  pageStore.setState({ pendingClipText: text });
  setSignal("hasDashboardItemCreate", "clip");
  const stop = signalStore.subscribe((state) => {
    if (state.hasDashboardItemCreate === "clip") return;
    stop();
    if (pageStore.getState().pendingClipText === text) pageStore.setState({ pendingClipText: null });
  });
}

// Hands the text, once the view is shown, to the dashboard's new-clip
// creation (the clip is made on the board the user picks) or to the menu
// editor's adding (the entry is made where the user adds it).
export function addSelectedText(text: string, target: "clip" | "menu") {
  navigateTo(target === "clip" ? "/history" : "/menu");
  setTimeout(() => {
    if (target === "clip") return offerClipText(text);
    pageStore.setState({ pendingMenuText: text });
    setSignal("isCreatingMenuItem", true);
  }, EDITOR_DELAY_MS);
}

interface Props {
  text: string | null;
  onClose: () => void;
}

export function AddToClipOrMenuDialog({ text, onClose }: Props) {
  const choose = (target: "clip" | "menu") => {
    if (text) addSelectedText(text, target);
    onClose();
  };
  return (
    <Dialog.Root open={text !== null} onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-40 bg-black/30" />
        <Dialog.Content aria-describedby={undefined}
          className="fixed top-1/2 left-1/2 z-50 w-[480px] max-w-[92vw] -translate-x-1/2 -translate-y-1/2 rounded-xl bg-white p-5 text-slate-800 shadow-2xl dark:bg-slate-800 dark:text-slate-100">
          <Dialog.Title className="text-lg font-semibold"><Text k="Add to Clips or Menu" /></Dialog.Title>
          <pre className="selectable mt-3 max-h-[350px] overflow-auto rounded-md bg-slate-100 p-3 font-mono text-sm break-words whitespace-pre-wrap dark:bg-slate-900">{text}</pre>
          <p className="mt-3 text-sm text-slate-500 dark:text-slate-300">
            <Text k="You can add the selected text to your clips or menu. Please select the option below." />
          </p>
          <div className="mt-4 flex justify-end gap-2">
            <button type="button" className="rounded-md bg-sky-600 px-3 py-1.5 text-white" onClick={() => choose("clip")}><Text k="Add Clip" /></button>
            <button type="button" className="rounded-md bg-sky-600 px-3 py-1.5 text-white" onClick={() => choose("menu")}><Text k="Add Menu" /></button>
            <Dialog.Close className="rounded-md border px-3 py-1.5"><Text k="Cancel" /></Dialog.Close>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
