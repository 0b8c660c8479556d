// One clip enlarged over the boards: its card with the details open, when it
// was made and changed, and "Close". It closes when the clip goes away.
import { X } from "lucide-react";
import { useEffect, useState } from "react";
import { Text } from "../../i18n/Text";
import { useTranslation } from "react-i18next";
import { timeLabels } from "../../entities/history/time_labels";
import { ClipCard } from "./ClipCard";
import { closeLargeView, useCollections, useDashboard } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";

export function LargeClipView({ onMenu }: { onMenu: (clip: ClipItem, x: number, y: number, inPinnedStrip: boolean) => void }) {
  const { t, i18n } = useTranslation("dashboard");
  const id = useDashboard((state) => state.largeViewClipId);
  // The times as of opening; the view is short-lived.
  const [now] = useState(Date.now);
  const items = useCollections((state) => state.clipItems);
  const loaded = useCollections((state) => state.clipItemsLoaded);
  const clip = id ? items.find((item) => item.itemId === id && item.isClip) : undefined;
  useEffect(() => { if (id && loaded && !clip) closeLargeView(); }, [id, loaded, clip]);
  if (!clip) return null;
  const board = clip.parentId ? items.find((item) => item.itemId === clip.parentId) : undefined;
  const language = i18n.language ?? "en";
  const created = timeLabels(clip.createdAt, now, language).long;
  const updated = clip.updatedAt !== clip.createdAt ? timeLabels(clip.updatedAt, now, language).long : null;
  return (
    <section data-testid="clip-large-view" className="absolute inset-0 z-20 flex flex-col overflow-auto rounded-lg bg-white p-3 dark:bg-slate-800">
      <div className="flex items-center gap-1 text-xs text-slate-400">
        <span title={`${t("Created")}: ${new Date(clip.createdAt).toLocaleString()}`}>{created}</span>
        {updated && <span title={`${t("Updated")}: ${new Date(clip.updatedAt).toLocaleString()}`}>({updated})</span>}
        <span className="flex-1" />
        <button type="button" aria-label={t("Close")} onClick={closeLargeView}><X size={14} /></button>
      </div>
      <div className="flex-1 overflow-auto py-2 text-base">
        <ClipCard clip={clip} boardColor={board?.color} canDrag={false} onMenu={onMenu} inLargeView />
      </div>
      <button type="button" data-testid="large-view-close" className="self-center rounded bg-slate-100 px-3 text-sm dark:bg-slate-700" onClick={closeLargeView}>
        <Text k="Close" />
      </button>
    </section>
  );
}
