import * as Dialog from "@radix-ui/react-dialog";
import type { ReactNode } from "react";
import { Text } from "../../i18n/Text";

export interface Confirmation {
  title: string;
  body: ReactNode;
  ok: string;
  run: () => void;
}

// An in-page question with "Cancel" and one confirming button.
export function ConfirmDialog({ confirmation, onClose }: { confirmation: Confirmation | null; onClose: () => void }) {
  return (
    <Dialog.Root open={confirmation !== null} onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-40 bg-black/30" />
        <Dialog.Content aria-describedby={undefined} data-testid="confirm-dialog"
          className="fixed top-1/2 left-1/2 z-50 w-[440px] max-w-[92vw] -translate-x-1/2 -translate-y-1/2 rounded-xl bg-white p-5 text-slate-800 shadow-2xl dark:bg-slate-800 dark:text-slate-100">
          <Dialog.Title className="text-lg font-semibold">{confirmation?.title}</Dialog.Title>
          <div className="mt-2 text-sm text-slate-600 dark:text-slate-300">{confirmation?.body}</div>
          <div className="mt-4 flex justify-end gap-2">
            <Dialog.Close className="rounded-md border px-3 py-1.5"><Text k="Cancel" /></Dialog.Close>
            <button type="button" className="rounded-md bg-sky-600 px-3 py-1.5 text-white" data-testid="confirm-ok"
              onClick={() => { confirmation?.run(); onClose(); }}>{confirmation?.ok}</button>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
