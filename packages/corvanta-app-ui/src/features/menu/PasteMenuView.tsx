import { MainContainer } from "../../components/MainContainer";
import { MenuEditor } from "../editors/register";

// The paste menu editor of the selected collection.
export default function PasteMenuView() {
  return (
    <MainContainer>
      <section data-testid="paste-menu" className="h-full">
        <MenuEditor />
      </section>
    </MainContainer>
  );
}
