import { Text } from "../../i18n/Text";
import { MainContainer } from "../../components/MainContainer";

// The history panel and the clips dashboard side by side; the panels
// themselves come with their screens.
export default function HistoryAndClipsView() {
  return (
    <MainContainer>
      <div className="flex h-full gap-3" data-testid="history-and-clips">
        <section data-history-list className="selectable w-80 shrink-0 overflow-auto rounded-lg bg-white p-3 dark:bg-slate-800">
          <h2 className="text-sm font-semibold text-slate-700 dark:text-slate-200"><Text ns="navbar" k="Clipboard History" /></h2>
        </section>
        <section className="flex-1 overflow-auto rounded-lg bg-white p-3 dark:bg-slate-800">
          <h2 className="text-sm font-semibold text-slate-700 dark:text-slate-200"><Text ns="navbar" k="Clips" /></h2>
        </section>
      </div>
    </MainContainer>
  );
}
