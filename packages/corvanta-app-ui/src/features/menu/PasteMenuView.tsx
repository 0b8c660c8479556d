import { MainContainer } from "../../components/MainContainer";
import { useReturnRoute } from "../../state/return_route";
import { MenuEditor } from "./MenuEditor";

// The paste menu editor of the selected collection.
export default function PasteMenuView() {
  useReturnRoute();
  return (
    <MainContainer>
      <section data-testid="paste-menu" className="h-full">
        <MenuEditor />
      </section>
    </MainContainer>
  );
}
