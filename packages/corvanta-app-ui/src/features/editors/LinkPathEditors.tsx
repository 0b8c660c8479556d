// The one-line link and path values with their checks.
import { useTranslation } from "react-i18next";
import { useEffect, useRef, useState } from "react";
import { openDropZone } from "./drop_zone";
import { queryClient } from "../../state/query_client";
import { absoluteLink } from "../../entities/history/display";
import { ClipLinkCard, LINK_CARD_QUERY, useClipLinkCard } from "../history";
import { call } from "../../bridge";
import { refreshItems } from "./commands";
import { holdsOneLink, isEmailLink } from "./links";
import { Button, Confirm, TextInput, Validity, useSettled } from "./ui";

export function LinkEditor({ itemId, value, onChange, noLinkCard, onNoLinkCard }: {
  itemId: string; value: string; onChange: (value: string) => void; noLinkCard: boolean; onNoLinkCard: (off: boolean) => void;
}) {
  const { t } = useTranslation("dashboard");
  const valid = value.length > 5 ? holdsOneLink(value) : null;
  const [busy, setBusy] = useState(false);
  const card = useClipLinkCard(itemId);
  const refresh = () => {
    refreshItems();
    void queryClient.invalidateQueries({ queryKey: [LINK_CARD_QUERY, { itemId }] });
  };
  const fetchCard = async () => {
    setBusy(true);
    try {
      await call("fetch_link_metadata", { url: value.trim(), itemId });
      if (value.trim().endsWith(".mp3")) await call("fetch_link_track_metadata", { url: value.trim(), itemId });
      onNoLinkCard(false);
    } catch (error) {
      console.error("Link card error", error);
    } finally {
      setBusy(false);
      refresh();
    }
  };
  const removeCard = async () => {
    await call("delete_link_metadata", { itemId }).catch((error: unknown) => console.error("Link card error", error));
    onNoLinkCard(true);
    refresh();
  };
  // A link without a card gets one when the editor opens, unless refused.
  const asked = useRef(false);
  useEffect(() => {
    if (asked.current || !card.isFetched) return;
    asked.current = true;
    if (card.isError) console.error("Link card error", card.error);
    if (card.data || card.isError || noLinkCard || !holdsOneLink(value) || isEmailLink(value)) return;
    queueMicrotask(() => void fetchCard());
    // oxlint-disable-next-line react-hooks/exhaustive-deps, react/exhaustive-effect-dependencies
  }, [card.isFetched]);
  const cardDisabled = busy || value.trim().length < 3 || !holdsOneLink(value) || isEmailLink(value);
  const shown = noLinkCard ? null : card.data;
  return (
    <div>
      <TextInput value={value} onChange={onChange} placeholder={t("Enter web link or email")} testId="value-link" />
      <Validity valid={valid} good="Web or Email link is valid" bad="Web Link or Email might not be valid" />
      {shown && <ClipLinkCard meta={shown} link={value} stale={absoluteLink(shown.linkUrl ?? "") !== absoluteLink(value.trim())} />}
      <div className="mt-1 flex gap-1">
        <Button onClick={() => void fetchCard()} disabled={cardDisabled}>{noLinkCard ? t("Add Link Card") : t("Update Link Card")}</Button>
        {!noLinkCard && <Button onClick={() => void removeCard()}>{t("Remove")}</Button>}
      </div>
    </div>
  );
}

export function PathEditor({ itemId, value, onChange }: { itemId: string; value: string; onChange: (value: string) => void }) {
  const { t } = useTranslation("dashboard");
  const [valid, setValid] = useState<boolean | null>(null);
  const [asking, setAsking] = useState(false);
  useSettled(value, 300, (path) => {
    if (path.length <= 5) return setValid(null);
    call("check_path", { path }).then(
      () => {
        setValid(true);
        call("fetch_path_metadata", { filePath: path, itemId }).catch((error: unknown) => console.error("Path metadata error", error));
      },
      () => setValid(false),
    );
  });
  // The popover stays until a path is dropped or the window is closed.
  const zone = useRef<(() => void) | null>(null);
  const openWindow = async () => {
    zone.current = await openDropZone("path", { onPath: onChange, onDone: () => setAsking(false) });
  };
  const cancel = () => {
    zone.current?.();
    zone.current = null;
    setAsking(false);
  };
  return (
    <div>
      <div className="flex gap-1">
        <TextInput value={value} onChange={onChange} placeholder={t("Enter full path to file, folder or application")} testId="value-path" />
        <Button onClick={() => setAsking(true)}>{t("Drag & Drop Path", { ns: "common" })}</Button>
      </div>
      <Validity valid={valid} good="File, folder or app path is valid" bad="File, folder or app path might not be valid" />
      {asking && (
        <Confirm text="We need to open a new window where you can drag & drop file, path or application." confirmLabel={t("Open Window")}
          onCancel={cancel} onConfirm={() => void openWindow()} />
      )}
    </div>
  );
}
