import { Text } from "../../i18n/Text";
import { MainContainer } from "../../components/MainContainer";

// The paste menu editor comes with its screen.
export default function PasteMenuView() {
  return (
    <MainContainer>
      <section data-testid="paste-menu" className="h-full rounded-lg bg-white p-3 dark:bg-slate-800">
        <h2 className="text-sm font-semibold text-slate-700 dark:text-slate-200"><Text ns="navbar" k="Paste Menu" /></h2>
      </section>
    </MainContainer>
  );
}
