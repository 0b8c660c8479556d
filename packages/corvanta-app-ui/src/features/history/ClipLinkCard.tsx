// A link clip's card: the stored link metadata as a link card, or for a post
// of a social network as a post preview. Only text and an image from the
// metadata are drawn; no outside script or frame runs.
import { useQuery } from "@tanstack/react-query";
import type { LinkMetadata } from "../../bridge";
import { openUrl } from "../../bridge";
import { MetadataCard } from "./EntryBody";
import { absoluteLink } from "../../entities/history/display";
import { call } from "../../bridge";
import { socialPost, type SocialPost } from "./social_posts";
import { useTranslation } from "react-i18next";

export const LINK_CARD_QUERY = "get_link_metadata_by_item_id";
const HOUR_MS = 3_600_000;

export function useClipLinkCard(itemId: string, enabled = true) {
  return useQuery({
    queryKey: [LINK_CARD_QUERY, { itemId }],
    queryFn: async () => (await call(LINK_CARD_QUERY, { itemId })) ?? null,
    staleTime: HOUR_MS, enabled,
  });
}

function open(link: string) {
  openUrl(absoluteLink(link)).catch((error: unknown) => console.error("Failed to open the link:", error));
}

function PostPreview({ post, meta, link }: { post: SocialPost; meta: LinkMetadata; link: string }) {
  const { t } = useTranslation("dashboard");
  return (
    <div className="my-1 max-w-md rounded-lg border border-slate-200 p-2 text-xs dark:border-slate-700" data-testid="social-post">
      <div className="flex items-center gap-1 text-slate-500">
        {meta.linkFavicon && <img src={meta.linkFavicon} alt="" width={16} height={16} />}
        <span className="font-semibold" data-testid="social-network">{post.network}</span>
        {post.author && <span>@{post.author}</span>}
      </div>
      {meta.linkTitle && <div className="mt-1 font-bold">{meta.linkTitle}</div>}
      {meta.linkDescription && <div className="mt-1 line-clamp-6 whitespace-pre-line">{meta.linkDescription}</div>}
      {meta.linkImage && <img src={meta.linkImage} alt="" className="mt-1 max-h-64 w-full rounded object-cover" />}
      <button type="button" className="mt-1 text-slate-500 hover:underline" title={t("Open {{domain}}", { domain: meta.linkDomain ?? "" })} onClick={() => open(link)}>{meta.linkDomain || link}</button>
    </div>
  );
}

// `stale`: the card belongs to another address than the one now typed.
export function ClipLinkCard({ meta, link, stale = false }: { meta: LinkMetadata; link: string; stale?: boolean }) {
  const address = meta.linkUrl || link;
  const post = socialPost(address);
  return (
    <div className={stale ? "opacity-40 grayscale" : ""} data-testid="clip-link-card" data-stale={stale || undefined}>
      {post ? <PostPreview post={post} meta={meta} link={address} /> : <MetadataCard meta={meta} link={address} />}
    </div>
  );
}

// The card under an open link clip, when it has one.
export function StoredLinkCard({ itemId, link }: { itemId: string; link: string }) {
  const card = useClipLinkCard(itemId);
  return card.data ? <ClipLinkCard meta={card.data} link={link} /> : null;
}
