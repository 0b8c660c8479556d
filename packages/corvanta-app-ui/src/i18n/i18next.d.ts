// Text keys are typed from the English texts: a key that English does not
// have fails the type check instead of showing the raw key to the user.
import "i18next";
import type { EnglishTexts } from "./locales/en";

declare module "i18next" {
  interface CustomTypeOptions {
    defaultNS: "common";
    resources: EnglishTexts;
    keySeparator: ":::";
    nsSeparator: false;
    returnNull: false;
  }
}
