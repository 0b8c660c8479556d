import { createContext, useContext, type ComponentType } from "react";
import type { Language } from "../../i18n/languages";
import type { ThemeMode } from "../../state/theme_store";
import type { CollectionItem } from "./rules";

// What the lazily loaded menus take from modules the quick-paste window also
// loads. The bar's static part hands them over, so the menus' chunk does not
// import those modules and the windows' shared chunks stay as they are.
export interface BarServices {
  appVersion: string;
  changeLanguage: (code: string) => Promise<void>;
  collections: CollectionItem[];
  selectCollection: (collectionId: string) => void;
  update: { isChecking: boolean; isLatest: boolean };
  checkForUpdate: () => void;
  CloseIcon: ComponentType<{ size?: number }>;
  languages: readonly Language[];
  theme: { mode: ThemeMode; isDark: boolean };
  setThemeMode: (mode: ThemeMode) => void;
}

export const BarServicesContext = createContext<BarServices | null>(null);

export function useBarServices(): BarServices {
  const services = useContext(BarServicesContext);
  if (!services) throw new Error("The title bar's services are missing");
  return services;
}
