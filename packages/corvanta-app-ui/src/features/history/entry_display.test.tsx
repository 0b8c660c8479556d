import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../../app/query_client";
import { startTextService } from "../../i18n/service";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { setSignal } from "../../state/signal_store";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
import { grammarFor, loadExtraGrammars } from "./CodeHighlight";
import { CodeBody, EntryBody } from "./EntryBody";
import type { HistoryEntry } from "./entries";
import { LargeView } from "./LargeView";
import { DisplayExtrasContext, type DisplayExtras } from "./display_extras";
import { loadDisplayExtras } from "./load_display_extras";
import { forgetLinkPreviews } from "./LinkPreviewCard";
import { clipboardHistoryStore, initialHistoryState, setHistoryState } from "./store";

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
});
