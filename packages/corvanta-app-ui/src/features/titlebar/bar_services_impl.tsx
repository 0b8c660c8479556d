// The services the bar's static part hands to its lazily loaded menus.
import { X } from "lucide-react";
import { useMemo, type ReactNode } from "react";
import { APP_VERSION } from "../../components/error_report";
import { changeLanguage } from "../../state/language";
import { queryClient } from "../../state/query_client";
import { runMutation, useCommandQuery } from "../../bridge/queries";
import { LANGUAGES } from "../../i18n/languages";
import { isDarkTheme, themeStore, useTheme, type ThemeMode } from "../../state/theme_store";
import { checkForUpdate, useUpdater } from "../../state/updater_store";
import { BarServicesContext } from "./bar_services";
import type { CollectionItem } from "./rules";

const NONE: CollectionItem[] = [];

function selectCollection(collectionId: string) {
  void runMutation(queryClient, "select_collection_by_id", { selectCollection: { collectionId } }, {
    alsoInvalidates: ["get_collections", "get_active_collection_with_clips", "get_active_collection_with_menu_items"], errorText: "Failed to select the collection",
  });
}

const runUpdateCheck = () => void checkForUpdate(true);
const setThemeMode = (mode: ThemeMode) => themeStore.getState().setMode(mode);

// Collections are read only for the main bar.
export function BarServicesProvider({ withCollections, children }: { withCollections: boolean; children: ReactNode }) {
  const query = useCommandQuery("get_collections", undefined, { retry: false, enabled: withCollections });
  const isChecking = useUpdater((state) => state.isChecking);
  const isLatest = useUpdater((state) => state.isLatest);
  const mode = useTheme((state) => state.mode);
  const isDark = useTheme(isDarkTheme);
  const collections = Array.isArray(query.data) ? query.data : NONE;
  const value = useMemo(() => ({
    appVersion: APP_VERSION, changeLanguage, collections, selectCollection, update: { isChecking, isLatest }, checkForUpdate: runUpdateCheck,
    CloseIcon: X, languages: LANGUAGES, theme: { mode, isDark }, setThemeMode,
  }), [collections, isChecking, isLatest, mode, isDark]);
  return <BarServicesContext value={value}>{children}</BarServicesContext>;
}
