// The page's language switch: loads the texts, switches, and tells the
// settings, the other windows and the back end.
import { call } from "../bridge";
import { createLanguageSwitcher } from "../i18n/language_switch";
import { applyPageLanguage, isTextServiceStarted, LANGUAGE_FILES, textLanguage, texts } from "../i18n/service";
import { plainSetters, settings, currentLanguageSource, languageChosenElsewhere, settingsStore } from "./settings";
import { pageKind } from "../bridge/page_kind";
import { invalidateCommand } from "./query_client";

function logFailure(what: string) {
  return (error: unknown) => console.error(what, error);
}

// After every switch: the page's language, then the setting and the back end
// unless another window already did that. The tray menu speaks the stored
// choice (none stored is English); it is rebuilt once its language changed,
// and not at all for a switch to the language it has (as the first run's
// switch to the system language usually is).
export async function afterSwitch(code: string, fromOtherWindow: boolean) {
  applyPageLanguage(code);
  if (fromOtherWindow) {
    settingsStore.setState({ userSelectedLanguage: code });
  } else {
    const trayChanges = code !== (settings().userSelectedLanguage || "en");
    await plainSetters.setUserSelectedLanguage(code);
    if (trayChanges) {
      await call("change_menu_language", { language: code }).catch(logFailure("Failed to change the menu language:"));
      await call("build_system_menu").catch(logFailure("Failed to rebuild the tray menu:"));
    }
  }
  if (pageKind() !== "quickpaste") void invalidateCommand("get_clipboard_history");
}

export const languageSwitcher = createLanguageSwitcher({
  hasFile: (code) => Object.hasOwn(LANGUAGE_FILES, code),
  load: (code) => texts.loadLanguages(code),
  hasCommonTexts: (code) => texts.hasResourceBundle(code, "common"),
  switchTo: async (code, fromOtherWindow) => {
    await texts.changeLanguage(code);
    await afterSwitch(code, fromOtherWindow);
  },
  log: (message) => console.error(message),
});

// A page whose text service has not started (a main window kept closed at
// start) loads no texts: the switch is passed on at once, and the service
// starts in that language when the window is first shown.
export function changeLanguage(code: string, fromOtherWindow = false): Promise<void> {
  if (!isTextServiceStarted()) return code ? afterSwitch(code, fromOtherWindow) : Promise.resolve();
  return languageSwitcher.change(code, fromOtherWindow);
}

// The language being switched to, else the stored choice.
export function currentLanguage(): string {
  return languageSwitcher.pending() ?? settings().userSelectedLanguage;
}

let installed = false;

// Once per page, at start: a language another window chose is followed, and
// the settings compare announcements with the language being switched to.
export function installLanguageSwitch() {
  if (installed) return;
  installed = true;
  languageChosenElsewhere.subscribe((code) => void changeLanguage(code, true));
  currentLanguageSource.fill(() => languageSwitcher.pending() ?? textLanguage());
}

// At start: the stored language, or the detected one when none is stored.
export async function applyStoredLanguage(stored: string | undefined | null) {
  const current = textLanguage();
  if (stored) {
    if (stored !== current) await changeLanguage(stored);
  } else if (current && current !== "en") {
    await changeLanguage(current);
  }
}
