// The About dialog: product, version, build date, the maker's site and a
// forced update check.
import * as Dialog from "@radix-ui/react-dialog";
import { useTranslation } from "react-i18next";
import { Text } from "../../i18n/Text";
import { useBarServices } from "./bar_services";
import { MakerLinks, makerAddress, openAddress } from "./maker_links";
import { buildDateText } from "./rules";
import { updateButtonText } from "../updates";

export function AboutDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const { appVersion, update: { isChecking, isLatest }, checkForUpdate, CloseIcon } = useBarServices();
  const site = makerAddress("website");
  const { t } = useTranslation();
  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-50 bg-black/30" />
        <Dialog.Content className="fixed top-16 left-1/2 z-50 flex min-w-[400px] -translate-x-1/2 flex-col items-center gap-2 rounded-lg bg-white p-6 text-sm text-slate-800 shadow-xl dark:bg-slate-800 dark:text-slate-100"
          aria-describedby={undefined} data-testid="about-dialog">
          <Dialog.Close aria-label={t("Close")} className="absolute top-2 right-2"><CloseIcon size={16} /></Dialog.Close>
          <div className="flex h-20 w-20 items-center justify-center rounded-2xl bg-sky-600 text-4xl font-bold text-white">C</div>
          <Dialog.Title className="text-lg font-semibold">Corvanta</Dialog.Title>
          <div><Text ns="navbar" k="Version" />: {appVersion}</div>
          <div className="text-xs text-slate-500"><Text ns="navbar" k="Build on {{buildDate}}" values={{ buildDate: buildDateText() }} /></div>
          {site && <button type="button" className="text-sky-600 underline" onClick={() => openAddress(site)}>{site}</button>}
          <button type="button" data-testid="update-check" disabled={isChecking} onClick={checkForUpdate}
            className="mt-2 rounded-md bg-slate-200 px-3 py-1 disabled:opacity-60 dark:bg-slate-700">
            <Text ns="navbar" k={updateButtonText({ isChecking, isLatest })} />
          </button>
          <MakerLinks />
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
