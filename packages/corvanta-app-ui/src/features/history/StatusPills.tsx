// The pills over the list: scroll to top, new clips, capture off, auto update off.
import { Text } from "../../i18n/Text";
import { plainSetters, useSettings } from "../../state/settings";
import { scrollToTopHistoryList, setHistoryState, updateClipboardHistory, useHistory } from "../../entities/history/store";
import { useTranslation } from "react-i18next";

const PILL = "rounded-full bg-slate-700/90 px-3 py-0.5 text-xs text-white shadow";

export function StatusPills({ isSearchActive, firstVisibleIndex }: { isSearchActive: boolean; firstVisibleIndex: number }) {
  const { t } = useTranslation("history");
  const count = useHistory((state) => state.newClipboardHistoryCount);
  // Only the labels shown: a capture that changes the list leaves the pills be.
  const lastUpdate = useHistory((state) => state.clipboardHistory[0]?.timeAgo);
  const firstVisible = useHistory((state) => (firstVisibleIndex > 10 ? state.clipboardHistory[firstVisibleIndex]?.timeAgo : undefined));
  const isHistoryEnabled = useSettings((state) => state.isHistoryEnabled);
  const autoUpdate = useSettings((state) => state.isHistoryAutoUpdateOnCaputureEnabled);
  return (
    <div className="pointer-events-none absolute top-1 right-0 left-0 z-10 flex flex-col items-center gap-1" data-testid="status-pills">
      {firstVisible !== undefined && (
        <button type="button" title={t("Scroll to Top")} className={`pointer-events-auto ${PILL}`}
          onClick={() => { scrollToTopHistoryList(true); setHistoryState({ focusArea: null, keyboardId: null }); }}>{firstVisible}</button>
      )}
      {count > 0 && !isSearchActive && (
        <button type="button" title={t("Update history list")} className={`pointer-events-auto ${PILL}`} onClick={() => updateClipboardHistory()}>
          +{count} <Text ns="history" k="new clips" />
        </button>
      )}
      {!isHistoryEnabled && !isSearchActive && (
        <button type="button" title={t("Turn on history capture")} className={`pointer-events-auto ${PILL} bg-red-600/90`}
          onClick={() => void plainSetters.setIsHistoryEnabled(true)}>
          <Text ns="history" k="History capture is off" />
          {lastUpdate !== undefined && <div className="text-[10px]"><Text ns="history" k="Last update" />: {lastUpdate}</div>}
        </button>
      )}
      {isHistoryEnabled && !autoUpdate && !isSearchActive && (
        <button type="button" title={t("Turn On auto update")} className={`pointer-events-auto ${PILL}`}
          onClick={() => void plainSetters.setIsHistoryAutoUpdateOnCaputureEnabled(true)}>
          <Text ns="history" k="Auto update is Off" />
        </button>
      )}
    </div>
  );
}
