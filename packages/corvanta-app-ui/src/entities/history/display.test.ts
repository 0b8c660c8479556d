import { beforeAll, describe, expect, it } from "vitest";
import { startTextService } from "../../i18n/service";
import { absoluteLink, bodyKind, closeOpenTags, hasEmojiCharacter, isEmailAddress, previewOf, rowLabels, rowTint, searchSnippet, splitAtHits, videoId } from "./display";

const tenLines = Array.from({ length: 10 }, (_, i) => `line ${i + 1}`);

describe("the preview text", () => {
  beforeAll(() => startTextService("en"));
  it.each([
    ["10 lines at limit 3", tenLines.join("\n"), 3, {}, "line 1\nline 2\nline 3", 7, 0],
    ["a copy tag open in line 3 takes one more line and is closed", [...tenLines.slice(0, 2), "[copy]x", "y", "[/copy]", ...tenLines.slice(5)].join("\n"), 3, {},
      "line 1\nline 2\n[copy]x\ny[/copy]", 6, 0],
    ["CRLF counts as one break", "a\r\nb\r\nc", 2, {}, "a\nb", 1, 0],
    ["no more lines than the limit", "a\nb", 3, {}, "a\nb", 0, 0],
    ["an empty value", "", 3, {}, "No content", 0, 0],
    ["expanded shows everything", tenLines.join("\n"), 3, { expanded: true }, tenLines.join("\n"), 0, 0],
    ["base64 of 100 characters", "A".repeat(100), 3, { isImageData: true }, `${"A".repeat(60)}...`, 0, 40],
    ["base64 of 50 characters", "A".repeat(50), 3, { isImageData: true }, "A".repeat(50), 0, 0],
    ["expanded base64 stops at 200", "A".repeat(300), 3, { isImageData: true, expanded: true }, `${"A".repeat(200)}...`, 0, 0],
  ])("%s", (_name, value, limit, options, text, moreLines, moreChars) => {
    expect(previewOf(value, limit, options)).toEqual({ text, moreLines, moreChars });
  });

  it("closes every open tag in reverse order", () => {
    expect(closeOpenTags("[b][copy]x")).toBe("[b][copy]x[/copy][/b]");
    expect(closeOpenTags("[copy]x[/copy]")).toBe("[copy]x[/copy]");
  });
});

describe("search marks and snippets", () => {
  it("splits at case-insensitive hits with the term escaped", () => {
    expect(splitAtHits("a.b A.B c", "a.b")).toEqual(["", "a.b", " ", "A.B", " c"]);
    expect(splitAtHits("axb", "a.b")).toEqual(["axb"]);
  });

  it("starts after the last blank before 80 characters ahead of the hit", () => {
    const text = `${"x".repeat(400)} ${"y".repeat(99)}NEEDLE${"z".repeat(494)}`;
    expect(text.indexOf("NEEDLE")).toBe(500);
    const snippet = searchSnippet(text, "needle");
    expect(snippet.startsWith("y")).toBe(true);
    expect(snippet).toHaveLength(160);
    expect(text.indexOf(snippet)).toBe(401);
  });

  it("starts after a line break and never before the text", () => {
    expect(searchSnippet("short hit", "hit")).toBe("short hit");
    const text = `${"a".repeat(50)}\n${"b".repeat(100)}hit`;
    expect(searchSnippet(text, "hit").startsWith("b")).toBe(true);
  });
});

describe("links", () => {
  it.each([
    ["example.com", "https://example.com"],
    ["http://example.com", "http://example.com"],
    ["HTTPS://example.com/a", "HTTPS://example.com/a"],
    ["me@example.com", "mailto:me@example.com"],
    ["mailto:me@example.com", "mailto:me@example.com"],
  ])("%s opens as %s", (link, absolute) => expect(absoluteLink(link)).toBe(absolute));

  it.each([
    ["me@example.com", true], ["a.b@c.d", true], ["me@example", false], ["me @example.com", false], ["https://me@example.com", false],
  ])("%s is an e-mail address: %s", (value, email) => expect(isEmailAddress(value)).toBe(email));

  it.each([
    ["https://www.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"],
    ["https://www.youtube.com/watch?feature=x&v=dQw4w9WgXcQ", "dQw4w9WgXcQ"],
    ["https://youtu.be/dQw4w9WgXcQ?t=3", "dQw4w9WgXcQ"],
    ["https://www.youtube.com/embed/dQw4w9WgXcQ", "dQw4w9WgXcQ"],
    ["https://www.youtube.com/v/dQw4w9WgXcQ", "dQw4w9WgXcQ"],
    ["https://www.youtube.com/e/dQw4w9WgXcQ", "dQw4w9WgXcQ"],
    ["https://www.youtube.com/watch?v=short", null],
    ["https://vimeo.com/123", null],
  ])("%s has the video id %s", (link, id) => expect(videoId(link)).toBe(id));
});

describe("entry kinds and looks", () => {
  it.each([
    ["base64 image text first", { isImageData: true, isLink: true, isImage: true }, "imageData"],
    ["a link to an image", { isLink: true, isImage: true }, "imageLink"],
    ["a video link", { isLink: true, isVideo: true }, "video"],
    ["an image", { isImage: true, imageDataUrl: "data:" }, "image"],
    ["an image without data is text", { isImage: true }, "text"],
    ["code", { detectedLanguage: "js" }, "code"],
  ] as const)("%s", (_name, entry, kind) => expect(bodyKind(entry, "preview")).toBe(kind));

  it("labels in the strip's order", () => {
    expect(rowLabels({ hasMaskedWords: true, isMasked: true, detectedLanguage: "sql", hasEmoji: true, isImageData: true })).toEqual(["mask", "Secret", "sql", "Emoji", "Image Base64"]);
    expect(rowLabels({ isLink: true, value: "me@example.com" })).toEqual(["Email"]);
    expect(rowLabels({ isLink: true, value: "https://a.b/song.mp3" })).toEqual(["mp3"]);
    expect(rowLabels({ isLink: true, isVideo: true, value: "https://youtu.be/x" })).toEqual(["Video"]);
  });

  it.each([
    [{ fresh: true }, "fresh"], [{ fresh: true, copied: true }, "done"], [{ deleting: true, selected: true }, "deleting"],
    [{ selected: true, keyboardSelected: true }, "selected"], [{ keyboardSelected: true, menuOpen: true }, "keyboard"],
    [{ menuOpen: true, saved: true }, "menu"], [{ saved: true, copied: true }, "saved"], [{}, "plain"],
  ])("tint of %o is %s", (flags, tint) => expect(rowTint(flags)).toBe(tint));

  it.each([["©", true], ["plain", false], ["😀", true], ["\u2014", true], ["\ud83c", false], ["汉字", false]])("%s has an emoji: %s", (text, has) =>
    expect(hasEmojiCharacter(text)).toBe(has));
});
