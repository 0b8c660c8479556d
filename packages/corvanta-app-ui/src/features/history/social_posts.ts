// Links to a post page of the two social networks whose posts show as a post
// preview (built from the link's stored metadata) instead of a link card.

export type SocialNetwork = "X" | "Instagram";

export interface SocialPost {
  network: SocialNetwork;
  author: string | null;
  postId: string;
}

const X_HOSTS = new Set(["x.com", "twitter.com"]);
const INSTAGRAM_KINDS = new Set(["p", "reel", "reels", "tv"]);

function parse(link: string): URL | null {
  const text = link.trim();
  try {
    const url = new URL(/^[a-z][a-z0-9+.-]*:/i.test(text) ? text : `https://${text}`);
    return url.protocol === "https:" || url.protocol === "http:" ? url : null;
  } catch {
    return null;
  }
}

// The post a link points at, or null for any other page.
export function socialPost(link: string): SocialPost | null {
  const url = parse(link);
  if (!url) return null;
  const host = url.hostname.toLowerCase().replace(/^(www|mobile|m)\./, "");
  const parts = url.pathname.split("/").filter(Boolean);
  if (X_HOSTS.has(host)) {
    const at = parts[0] === "i" && parts[1] === "web" ? 2 : 1;
    if (parts[at] === "status" && /^\d+$/.test(parts[at + 1] ?? "")) return { network: "X", author: at === 1 ? parts[0] : null, postId: parts[at + 1] };
    return null;
  }
  if (host === "instagram.com") {
    const at = INSTAGRAM_KINDS.has(parts[0] ?? "") ? 0 : INSTAGRAM_KINDS.has(parts[1] ?? "") ? 1 : -1;
    if (at >= 0 && /^[\w-]+$/.test(parts[at + 1] ?? "")) return { network: "Instagram", author: at === 1 ? parts[0] : null, postId: parts[at + 1] };
  }
  return null;
}
