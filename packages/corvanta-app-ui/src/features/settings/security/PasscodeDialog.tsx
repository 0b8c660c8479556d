import * as Dialog from "@radix-ui/react-dialog";
import { Text } from "../../../i18n/Text";
import { PasscodePanel, type PasscodeProps } from "./PasscodePanel";

// The passcode asked before a sensitive change.
export function PasscodeDialog({ open, ...props }: PasscodeProps & { open: boolean }) {
  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && props.onClose?.()}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-40 bg-black/30" />
        <Dialog.Content aria-describedby={undefined} data-testid="passcode-dialog"
          className="fixed top-1/2 left-1/2 z-50 w-[420px] max-w-[92vw] -translate-x-1/2 -translate-y-1/2 rounded-xl bg-white p-5 text-slate-800 shadow-2xl dark:bg-slate-800 dark:text-slate-100">
          <Dialog.Title className="sr-only"><Text ns="settings" k={props.title ?? "Confirm Passcode"} /></Dialog.Title>
          {open && <PasscodePanel {...props} />}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
