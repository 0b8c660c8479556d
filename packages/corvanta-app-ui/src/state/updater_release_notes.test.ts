import { describe, expect, it } from "vitest";
import { renderReleaseNotes } from "./updater_release_notes";

describe("release notes", () => {
  it("render Markdown as HTML", async () => {
    const html = await renderReleaseNotes("# New\n\n- **faster** search\n- `code`");
    expect(html).toContain("<h1>New</h1>");
    expect(html).toContain("<strong>faster</strong>");
    expect(html).toContain("<code>code</code>");
  });

  it.each([
    ["a script", "<script>alert(1)</script>", "<script"],
    ["an event handler", '<img src="x" onerror="alert(1)">', "onerror"],
    ["a script address", "[click](javascript:alert(1))", "javascript:"],
    ["an SVG", '<svg><circle onload="alert(1)"/></svg>', "<svg"],
  ])("drop %s", async (_name, markdown, forbidden) => {
    expect(await renderReleaseNotes(markdown)).not.toContain(forbidden);
  });

  it("open links in a new window without a handle on the page", async () => {
    const html = await renderReleaseNotes("[site](https://example.com/notes)");
    const link = new DOMParser().parseFromString(html, "text/html").querySelector("a");
    expect(link?.getAttribute("href")).toBe("https://example.com/notes");
    expect(link?.getAttribute("target")).toBe("_blank");
    expect(link?.getAttribute("rel")).toContain("noopener");
  });
});
