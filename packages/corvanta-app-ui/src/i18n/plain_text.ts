// A text as a plain string in the current language, for what is not an
// element: toasts, native dialogs, window titles, texts built in code.
import { useTranslation } from "react-i18next";
import type { TextKey } from "./Text";
import { texts } from "./service";
import type { Namespace } from "./texts";

export function plainText<N extends Namespace>(ns: N, key: NoInfer<TextKey<N>>, values?: Record<string, unknown>): string {
  return texts.t(key as never, { ns, ...values }) as string;
}

// For a component whose rendering calls plainText: renders it again when the
// language changes.
export function useTextLanguage() {
  useTranslation();
}
