import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../../state/query_client";
import { startTextService } from "../../i18n/service";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { setSignal } from "../../state/signal_store";
import { pageStore } from "../../state/page_state";
import { initialPlayerState, playerStore } from "../player";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
import { grammarFor, loadExtraGrammars } from "./CodeHighlight";
import { CodeBody, EntryBody } from "./EntryBody";
import type { HistoryEntry } from "../../entities/history/entries";
import { LargeView } from "./LargeView";
import { DisplayExtrasContext, type DisplayExtras } from "./display_extras";
import { loadDisplayExtras } from "./load_display_extras";
import { forgetLinkPreviews } from "./LinkPreviewCard";
import { clipboardHistoryStore, initialHistoryState, setHistoryState } from "../../entities/history/store";

function entry(extra: Partial<HistoryEntry>): HistoryEntry {
  return { historyId: "h1", value: "", valuePreview: "", updatedAt: 0, createdAt: 0, links: "[]", linkMetadata: null, arrLinks: [], ...extra } as HistoryEntry;
}

let backend: FakeBackend;
let extras: DisplayExtras;
beforeAll(async () => {
  await startTextService("en");
  extras = await loadDisplayExtras();
});
const withExtras = (node: React.ReactNode) => <DisplayExtrasContext value={extras}>{node}</DisplayExtrasContext>;
beforeEach(() => {
  backend = installFakeBackend("main");
  queryClient.clear();
  forgetLinkPreviews();
  clipboardHistoryStore.setState(initialHistoryState());
  settingsStore.setState(initialSettingsState());
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => { cleanup(); setSignal("showLargeViewHistoryId", null); });

describe("code entries", () => {
  it("loads the extra grammars, with shell as shell-session, and leaves unknown languages plain", async () => {
    await loadExtraGrammars();
    expect(["json", "java", "c", "csharp", "php", "ruby", "sql", "yaml", "dart", "shell-session", "shell"].map(grammarFor))
      .toEqual(["json", "java", "c", "csharp", "php", "ruby", "sql", "yaml", "dart", "shell-session", "shell"]);
    expect(grammarFor("klingon")).toBe("plain");
  });

  it("highlights by tokens and marks search hits inside them", async () => {
    await loadExtraGrammars();
    const { container } = render(withExtras(<CodeBody code={'{"apple": true}\n$ echo apple'} language="json" term="apple" wrapped={false} />));
    await waitFor(() => expect(container.querySelector("[data-testid=code-highlight]")).not.toBeNull());
    expect(container.querySelector(".token.property")?.textContent).toBe('"apple"');
    expect([...container.querySelectorAll("mark")].map((mark) => mark.textContent)).toEqual(["apple", "apple"]);
    expect(container.querySelectorAll(".token-line")).toHaveLength(2);

    const plain = render(withExtras(<CodeBody code="plain words" language="klingon" term="" wrapped={false} />));
    await waitFor(() => expect(plain.container.querySelector("[data-testid=code-highlight]")).not.toBeNull());
    expect(plain.container.querySelector(".token:not(.plain)")).toBeNull();
    expect(plain.container.textContent).toBe("plain words");
  });
});

describe("link hover previews", () => {
  const link = entry({ value: "see example.org today", valuePreview: "see example.org today", isLink: true, arrLinks: ["example.org"] });
  const anchor = () => screen.getByRole("link", { name: "example.org" });
  const show = (shown: HistoryEntry) => render(
    <QueryClientProvider client={queryClient}>{withExtras(<EntryBody entry={shown} previewText={shown.value ?? ""} term="" expanded={false} wrapped={false} />)}</QueryClientProvider>,
  );

  it("fetches a preview once, shows its card, and makes it the entry's card on request", async () => {
    backend.on("fetch_link_metadata", () => ({ linkTitle: "Example", linkDescription: "A page", linkDomain: "example.org" }));
    const user = userEvent.setup();
    show(link);
    await user.hover(anchor());
    expect(await screen.findByText("Example")).toBeTruthy();
    await user.unhover(anchor());
    await user.hover(anchor());
    expect(backend.argsOf("fetch_link_metadata")).toEqual([{ historyId: "previewOnly", url: "https://example.org", isPreviewOnly: true }]);
    const add = screen.getByText("Add Link Card"); fireEvent.click(add);
    await waitFor(() => expect(backend.argsOf("fetch_link_metadata")).toHaveLength(2));
    expect(backend.argsOf("fetch_link_metadata")[1]).toEqual({ historyId: "h1", url: "https://example.org", isPreviewOnly: false });
  });

  it("reads 'Error loading link' after a failure and offers nothing when previews are off", async () => {
    const user = userEvent.setup();
    setHistoryState({ linkErrors: ["h1"] });
    const first = show(link);
    await user.hover(anchor());
    expect(await screen.findByText("Error loading link")).toBeTruthy();
    expect(backend.commands()).not.toContain("fetch_link_metadata");
    first.unmount();

    settingsStore.setState({ isAutoPreviewLinkCardsEnabled: false });
    show(link);
    await user.hover(anchor());
    expect(screen.queryByTestId("link-preview")).toBeNull();
  });
});

describe("the large view", () => {
  it("shows an image at full resolution, half its size, and falls back to the small copy", async () => {
    const picture = entry({ isImage: true, isLink: false, imageDataUrl: "data:image/png;base64,AAAA", imagePathFullRes: "/data/clipboard-images/a b.png", imageWidth: 800, imageHeight: 600 });
    setSignal("showLargeViewHistoryId", "h1");
    render(<LargeView entries={[picture]} onMenu={() => {}} />);
    const image = screen.getByTestId("large-image") as HTMLImageElement;
    expect(image.getAttribute("src")).toBe("asset://localhost/%2Fdata%2Fclipboard-images%2Fa%20b.png");
    expect(image.style.width).toBe("400px");
    image.dispatchEvent(new Event("error"));
    await waitFor(() => expect(screen.getByTestId("large-image").getAttribute("src")).toBe("data:image/png;base64,AAAA"));
  });

  const footer = () => screen.getByTestId("large-view-footer");
  const showLarge = (shown: HistoryEntry, onMenu = vi.fn()) => {
    setSignal("showLargeViewHistoryId", "h1");
    render(<QueryClientProvider client={queryClient}>{withExtras(<LargeView entries={[shown]} onMenu={onMenu} />)}</QueryClientProvider>);
    return onMenu;
  };

  it.each<[string, Partial<HistoryEntry>, string[], string[]]>([
    ["a secret text with emoji", { value: "pass 😀", isMasked: true, hasMaskedWords: true, hasEmoji: true, isText: true }, ["No Wrap", "Secret", "Emoji"], ["Image"]],
    ["a text with masked words", { value: "my p••s", hasMaskedWords: true, isText: true }, ["No Wrap"], ["Secret"]],
    ["code", { value: "x = 1\n", detectedLanguage: "python", isCode: true }, ["No Wrap", "python"], ["Link"]],
    ["a video link", { value: "https://youtu.be/dQw4w9WgXcQ", isLink: true, isVideo: true, links: '["https://youtu.be/dQw4w9WgXcQ"]' }, ["No Wrap", "Video"], ["Link"]],
    ["an image", { isImage: true, imageWidth: 20, imageHeight: 10, imageDataUrl: "data:image/png;base64,AAAA" }, ["Image 20x10"], ["No Wrap"]],
    ["base64 image text", { value: "data:image/png;base64,AAAA", isImageData: true, isImage: true }, ["No Wrap", "Image Base64"], []],
  ])("labels %s under the entry", (_name, fields, shown, absent) => {
    showLarge(entry(fields));
    const text = footer().textContent ?? "";
    for (const label of shown) expect(text).toContain(label);
    for (const label of absent) expect(text).not.toContain(label);
    expect(screen.queryAllByTestId("large-view-mask")).toHaveLength(fields.hasMaskedWords && !fields.isMasked ? 1 : 0);
  });

  it("copies, opens the menu, shows the action badges and toggles the wrap", async () => {
    const onMenu = showLarge(entry({ value: "a long line", isText: true }));
    fireEvent.click(screen.getByTestId("large-view-menu"));
    expect(onMenu).toHaveBeenCalledWith(expect.objectContaining({ historyId: "h1" }), expect.any(Number), expect.any(Number));
    fireEvent.click(screen.getByText("No Wrap"));
    expect(screen.getByTestId("entry-text").className).not.toContain("whitespace-pre-wrap");
    expect(footer().textContent).toContain("Lines Wrap");
    act(() => setHistoryState({ pastedItem: "h1", pastingCountDown: 2 }));
    expect(within(footer()).getByTestId("row-status").textContent).toBe("Paste in 2...");
    act(() => setHistoryState({ pastedItem: "", pastingCountDown: 0 }));
    fireEvent.click(screen.getByTestId("large-view-copy"));
    expect(within(footer()).getByTestId("row-status").textContent).toBe("Copied");
    await waitFor(() => expect(backend.argsOf("copy_history_item")).toEqual([{ historyId: "h1" }]), { timeout: 2000 });
  });

  it("draws a video at least 530 px wide; its corner button opens the link, or the private embed with Alt held", async () => {
    const link = "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
    showLarge(entry({ value: link, isLink: true, isVideo: true }));
    fireEvent.click(screen.getByRole("button", { name: "" }));
    const open = screen.getByTestId("video-open");
    expect(screen.getByTitle("Video").style.minWidth).toBe("530px");
    fireEvent.click(open);
    act(() => pageStore.setState({ isAltHeld: true }));
    fireEvent.click(open);
    act(() => pageStore.setState({ isAltHeld: false }));
    await waitFor(() => expect(backend.argsOf("plugin:opener|open_url")).toEqual([{ url: link }, { url: "https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ" }]));
  });

  it("shows a track's year with a note, moving bars while it plays, and a post of X as a post preview", () => {
    const track = { metadataId: "m", linkTitle: "Song", linkDomain: "a.b", linkIsTrack: true, linkTrackTitle: "Song", linkTrackArtist: "Band", linkTrackAlbum: "Album", linkTrackYear: "1999" };
    showLarge(entry({ value: "https://a.b/song.mp3", isLink: true, linkMetadata: track as HistoryEntry["linkMetadata"] }));
    expect(screen.getByTestId("track-card").textContent).toContain("Album (1999)");
    expect(screen.getByTestId("track-note")).toBeTruthy();
    act(() => playerStore.setState({ playerSongs: [{ id: "h1", sourceType: "history", src: "x" } as never], currentSongIndex: 0, isPlaying: true }));
    expect(screen.getByTestId("track-playing")).toBeTruthy();
    act(() => playerStore.setState(initialPlayerState()));
    cleanup();

    const post = { metadataId: "m", linkTitle: "A post", linkDomain: "x.com", linkDescription: "what was said", linkUrl: "https://x.com/someone/status/123" };
    showLarge(entry({ value: "https://x.com/someone/status/123", isLink: true, linkMetadata: post as HistoryEntry["linkMetadata"] }));
    expect(screen.getByTestId("social-network").textContent).toBe("X");
    expect(screen.getByTestId("social-post").textContent).toContain("what was said");
  });
});
