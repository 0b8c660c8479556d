// The contact form: the maker's contact page in a frame, or in the browser.
import * as Dialog from "@radix-ui/react-dialog";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Text } from "../../i18n/Text";
import { useSettings } from "../../state/settings";
import { useBarServices } from "./bar_services";
import { contactFormAddress, makerAddress, openAddress } from "./maker_links";
import { plainText, useTextLanguage } from "../../i18n/plain_text";

export const FRAME_WIDTH_PX = 520;
export const FRAME_MARGIN_PX = 210;

const BUTTON = "rounded-md bg-slate-200 px-3 py-1 dark:bg-slate-700";

export function ContactDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  useTextLanguage();
  const locale = useSettings((state) => state.userSelectedLanguage) || "en";
  const [inBrowser, setInBrowser] = useState(false);
  const { t } = useTranslation();
  const { CloseIcon, theme: { isDark: dark } } = useBarServices();
  const base = makerAddress("contact");
  if (!base) return null;
  const address = contactFormAddress(base, locale, dark);
  const close = () => { setInBrowser(false); onClose(); };
  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && close()}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-50 bg-black/30" />
        <Dialog.Content aria-describedby={undefined} data-testid="contact-dialog"
          className="fixed top-8 left-1/2 z-50 flex -translate-x-1/2 flex-col items-center gap-3 rounded-lg bg-white p-4 text-sm shadow-xl dark:bg-slate-800 dark:text-slate-100">
          <Dialog.Title className="sr-only"><Text ns="navbar" k="Contact Us Form" /></Dialog.Title>
          <Dialog.Close aria-label={t("Close")} className="absolute top-2 right-2"><CloseIcon size={16} /></Dialog.Close>
          <iframe title={plainText("navbar", "Contact Us Form")} src={address} sandbox="allow-scripts allow-forms allow-popups" style={{ width: FRAME_WIDTH_PX, height: `calc(100vh - ${FRAME_MARGIN_PX}px)` }} />
          {inBrowser ? (
            <div className="flex gap-2">
              <button type="button" className={BUTTON} onClick={() => setInBrowser(false)}><Text ns="navbar" k="Stay here" /></button>
              <button type="button" className={BUTTON} onClick={close}><Text ns="navbar" k="Close modal and continue in browser" /></button>
            </div>
          ) : (
            <div className="flex gap-2">
              <button type="button" className={BUTTON} onClick={close}><Text k="Cancel" /></button>
              <button type="button" className={BUTTON} onClick={() => { openAddress(address); setInBrowser(true); }}>
                <Text ns="navbar" k="Open contact form in browser" />
              </button>
            </div>
          )}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
