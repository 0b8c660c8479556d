import { useEffect } from "react";
import * as Dialog from "@radix-ui/react-dialog";
import { useTranslation } from "react-i18next";
import { Text } from "../../i18n/Text";
import { LANGUAGES, systemLanguage } from "../../i18n/languages";
import { changeLanguage, currentLanguage } from "../../state/language";
import { pageStore, usePage } from "../../state/page_state";
import { plainSetters, settings } from "../../state/settings";
import { onboardingCompleted } from "../../state/page_subscriptions";
import { Flag } from "../../i18n/Flag";

export const WHATS_NEW_NOT_OFFERED = "WHATS_NEW_0_8_NOT_OFFERED";

// The system language first, then the others in their usual order.
export function languageButtons(system: string) {
  const first = LANGUAGES.filter((language) => language.code === system);
  return [...first, ...LANGUAGES.filter((language) => language.code !== system)];
}

async function finishOnboarding() {
  const language = currentLanguage() || "en";
  await plainSetters.setUserSelectedLanguage(language);
  const skipped = settings().appToursSkippedList;
  if (!skipped.includes(WHATS_NEW_NOT_OFFERED)) await plainSetters.setAppToursSkippedList([...skipped, WHATS_NEW_NOT_OFFERED]);
  await plainSetters.setIsFirstRun(false);
  pageStore.setState({ isFirstRunDialogOpen: false });
  onboardingCompleted.emit(language);
}

// The welcome dialog of a fresh installation: it first asks for the language.
export function FirstRunDialog() {
  const open = usePage((state) => state.isFirstRunDialogOpen);
  const { i18n } = useTranslation();
  const system = systemLanguage();

  useEffect(() => {
    if (open) void changeLanguage(system);
  }, [open, system]);

  return (
    <Dialog.Root open={open}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-40 bg-black/40" />
        <Dialog.Content aria-describedby={undefined} data-testid="first-run-dialog"
          className="fixed top-1/2 left-1/2 z-50 w-[560px] max-w-[92vw] -translate-x-1/2 -translate-y-1/2 rounded-xl bg-white p-6 text-slate-800 shadow-2xl dark:bg-slate-800 dark:text-slate-100">
          <Dialog.Title className="text-2xl font-semibold"><Text ns="common2" k="Welcome to Corvanta" /></Dialog.Title>
          <p className="mt-2 text-sm text-slate-500 dark:text-slate-300"><Text ns="common2" k="Please select your preferred language" /></p>
          <div className="mt-5 grid grid-cols-2 gap-2">
            {languageButtons(system).map((language) => (
              <button key={language.code} type="button" data-language={language.code} onClick={() => void changeLanguage(language.code)}
                className={`flex items-center gap-2 rounded-md border px-3 py-2 text-left text-sm ${i18n.language === language.code ? "border-sky-500 bg-sky-50 dark:bg-sky-900/40" : "border-slate-200 dark:border-slate-600"}`}>
                <Flag language={language} className="text-base" />
                {language.name}
              </button>
            ))}
          </div>
          <button type="button" data-testid="start-using" onClick={() => void finishOnboarding()}
            className="mt-6 w-full rounded-md bg-sky-600 px-4 py-2 font-medium text-white hover:bg-sky-700">
            <Text ns="common2" k="Start using Corvanta" />
          </button>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
