// The card that opens while the pointer rests on a link in an entry's text:
// fetched once per link as a preview (nothing stored), with a button that
// makes it the entry's own link card. Loaded on the first hover.
import { Loader2 } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import type { LinkMetadata } from "../../bridge";
import { queryClient } from "../../state/query_client";
import { Text } from "../../i18n/Text";
import { generateLinkMetaData } from "./link_cards";
import { useHistory } from "../../entities/history/store";
import { useTranslation } from "react-i18next";

export const PREVIEW_ONLY_ID = "previewOnly";

// One fetch per address for the page's life; a failure is kept too.
const previews = new Map<string, Promise<LinkMetadata | null>>();

export function fetchLinkPreview(url: string): Promise<LinkMetadata | null> {
  let found = previews.get(url);
  if (!found) {
    found = generateLinkMetaData(PREVIEW_ONLY_ID, url, true);
    previews.set(url, found);
  }
  return found;
}

export function forgetLinkPreviews() {
  previews.clear();
}

type Shown = { state: "loading" } | { state: "failed" } | { state: "card"; meta: LinkMetadata };

function usePreview(url: string, failedBefore: boolean): Shown {
  const [shown, setShown] = useState<Shown>(failedBefore ? { state: "failed" } : { state: "loading" });
  useEffect(() => {
    if (failedBefore) return;
    let live = true;
    fetchLinkPreview(url).then(
      (meta) => live && setShown(meta && (meta.linkTitle || meta.linkDescription) ? { state: "card", meta } : { state: "failed" }),
      () => live && setShown({ state: "failed" }),
    );
    return () => { live = false; };
  }, [url, failedBefore]);
  return shown;
}

async function addLinkCard(historyId: string, url: string) {
  try {
    await generateLinkMetaData(historyId, url);
    void queryClient.invalidateQueries({ queryKey: ["get_clipboard_history"] });
  } catch (error) {
    console.error("Failed to add the link card:", error);
  }
}

export function PreviewCard({ historyId, url, onClose }: { historyId: string; url: string; onClose: () => void }) {
  const { t } = useTranslation("history");
  // The card closes a moment after "Add Link Card"; never after it is gone.
  const closing = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(closing.current), []);
  const failedBefore = useHistory((state) => state.linkErrors.includes(historyId));
  const shown = usePreview(url, failedBefore);
  let body: ReactNode;
  if (shown.state === "failed") body = <Text ns="history" k="Error loading link" />;
  else if (shown.state === "loading") body = <Loader2 size={16} className="animate-spin" aria-label={t("Loading")} />;
  else {
    body = (
      <>
        <b className="line-clamp-2">{shown.meta.linkTitle}</b>
        <div className="line-clamp-2 text-slate-500">{shown.meta.linkDescription}</div>
        <div className="text-slate-500">{shown.meta.linkDomain}</div>
        <button type="button" className="mt-1 rounded bg-slate-200 px-2 dark:bg-slate-700"
          onClick={(event) => { event.stopPropagation(); closing.current = setTimeout(onClose, 300); void addLinkCard(historyId, url); }}>
          <Text ns="history" k="Add Link Card" />
        </button>
      </>
    );
  }
  return (
    <span role="tooltip" data-testid="link-preview" onClick={(event) => event.stopPropagation()}
      className="absolute top-full left-0 z-30 block w-64 rounded border border-slate-200 bg-white p-2 text-xs shadow-md dark:border-slate-700 dark:bg-slate-800">
      {body}
    </span>
  );
}

