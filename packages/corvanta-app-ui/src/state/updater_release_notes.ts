// Release notes: Markdown to HTML, then sanitised to plain HTML elements (no
// scripts, handlers, SVG or MathML); links open a new window without a
// handle on this page.
import DOMPurify from "dompurify";
import { marked } from "marked";

let linksHooked = false;

function hookLinks() {
  if (linksHooked) return;
  linksHooked = true;
  DOMPurify.addHook("afterSanitizeAttributes", (node) => {
    if (node.tagName !== "A") return;
    node.setAttribute("target", "_blank");
    node.setAttribute("rel", "noopener noreferrer");
  });
}

export async function renderReleaseNotes(markdown: string): Promise<string> {
  hookLinks();
  const html = await marked.parse(markdown, { async: true, gfm: true });
  return DOMPurify.sanitize(html, { USE_PROFILES: { html: true }, ADD_ATTR: ["target"] });
}
