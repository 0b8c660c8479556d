// A link of an entry's text that opens its preview card while the pointer
// rests on it.
import { useState } from "react";
import { useSettings } from "../../state/settings";
import type { LinkPreviewProps } from "./display_extras";
import { PreviewCard } from "./LinkPreviewCard";

// Wraps a link of the text; the card opens while the pointer is over it.
export function LinkWithPreview({ historyId, url, children }: LinkPreviewProps) {
  const [open, setOpen] = useState(false);
  const enabled = useSettings((state) => state.isAutoPreviewLinkCardsEnabled);
  if (!enabled) return children;
  return (
    <span className="relative" onMouseEnter={() => setOpen(true)} onMouseLeave={() => setOpen(false)}>
      {children}
      {open && <PreviewCard historyId={historyId} url={url} onClose={() => setOpen(false)} />}
    </span>
  );
}
