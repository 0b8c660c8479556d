// The clip editor on its own page, opened with an item id: used where no
// dashboard card hosts it.
import { useTranslation } from "react-i18next";
import { useCommandQuery } from "../../bridge/queries";
import { useParams } from "react-router";
import { navigateTo } from "../../state/navigation";
import { MainContainer } from "../../components/MainContainer";
import { ClipEditor } from "./ClipEditor";
import type { EditedItem } from "./item";

export function openClipEditorPage(itemId: string) {
  navigateTo(`/clip-edit/${encodeURIComponent(itemId)}`);
}

export default function ClipEditView() {
  const { t } = useTranslation("dashboard");
  const { itemId } = useParams();
  // The editor starts from the stored item, never from an older list.
  const query = useCommandQuery("get_active_collection_with_clips", undefined, { refetchOnMount: "always" });
  const fresh = query.isFetchedAfterMount;
  const clip = fresh ? query.data?.clips.find((candidate) => candidate.itemId === itemId) as EditedItem | undefined : undefined;
  const close = () => navigateTo("/history");
  return (
    <MainContainer>
      <section className="h-full overflow-auto p-3">
        {clip
          ? <>
              <h2 className="mb-2 text-sm font-semibold text-slate-700 dark:text-slate-200" data-testid="edited-clip-name">{clip.name}</h2>
              <ClipEditor key={clip.itemId} clip={{ ...clip, collectionId: query.data?.collection.collectionId }} onClose={close} />
            </>
          : fresh && <p className="text-sm text-slate-500">{t("Clip not found")}</p>}
      </section>
    </MainContainer>
  );
}
