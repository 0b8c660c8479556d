// What a capture draws again on a shown page: the new row and a row whose
// labels changed, nothing else of the panel.
import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../../state/query_client";
import { startTextService } from "../../i18n/service";
import { settingsStore, initialSettingsState } from "../../state/settings";
import { giveElementsASize, historyRecord } from "../../test/history_rows";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import type { HistoryEntry } from "../../entities/history/entries";
import { refreshHistoryHead } from "./head";
import { HistoryPanel } from "./HistoryPanel";
import { loadDisplayExtras } from "./load_display_extras";
import { clipboardHistoryStore, initialHistoryState } from "../../entities/history/store";

const drawn = vi.hoisted(() => [] as string[]);

// Each module's component draws through the real one and notes the drawing.
vi.mock("./EntryBody", async (original) => {
  const real = await original<typeof import("./EntryBody")>();
  return { ...real, EntryBody: (props: Parameters<typeof real.EntryBody>[0]) => { drawn.push(`row ${props.entry.historyId}`); return real.EntryBody(props); } };
});
vi.mock("./FootBar", async (original) => {
  const real = await original<typeof import("./FootBar")>();
  return { ...real, FootBar: (props: Parameters<typeof real.FootBar>[0]) => { drawn.push("foot bar"); return real.FootBar(props); } };
});
vi.mock("./SearchBar", async (original) => {
  const real = await original<typeof import("./SearchBar")>();
  return { ...real, SearchBar: (props: Parameters<typeof real.SearchBar>[0]) => { drawn.push("search bar"); return real.SearchBar(props); } };
});
vi.mock("./PinnedSection", async (original) => {
  const real = await original<typeof import("./PinnedSection")>();
  return { ...real, PinnedSection: (props: Parameters<typeof real.PinnedSection>[0]) => { drawn.push("pinned"); return real.PinnedSection(props); } };
});

let backend: FakeBackend;
let rows: HistoryEntry[];

beforeAll(async () => {
  await startTextService("en");
  giveElementsASize(40, 320);
});

beforeEach(() => {
  backend = installFakeBackend("main");
  queryClient.clear();
  clipboardHistoryStore.setState(initialHistoryState());
  settingsStore.setState(initialSettingsState());
  // Two minutes apart: every row keeps its own time heading.
  rows = ["h120", "h240", "h360", "h480"].map((id) => historyRecord(id, `text ${id}`));
  backend.on("get_clipboard_history", (args) => rows.slice(Number(args.offset ?? 0), Number(args.offset ?? 0) + Number(args.limit)));
  backend.on("get_clipboard_history_pinned", () => []);
});

afterEach(() => cleanup());

const rowIds = () => [...document.querySelectorAll("[data-history-id]")].map((node) => node.getAttribute("data-history-id"));

function renderPanel() {
  render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={["/history"]}><HistoryPanel /></MemoryRouter>
    </QueryClientProvider>,
  );
}

async function capture(id: string) {
  rows = [historyRecord(id, `text ${id}`), ...rows];
  await act(() => refreshHistoryHead());
  await waitFor(() => expect(rowIds()[0]).toBe(id));
}

const isTinted = (id: string) => document.querySelector(`[data-history-id=${id}] [role=button]`)!.className.includes("bg-teal-50");

describe("a capture on the shown history panel", () => {
  it("draws the new row alone; the rows below keep what they showed", async () => {
    renderPanel();
    await waitFor(() => expect(rowIds()).toEqual(["h120", "h240", "h360", "h480"]));
    const headings = () => screen.getAllByTestId("time-heading").map((node) => node.textContent);
    const before = headings();
    // The highlighter and the pinned list arrive late: the panel has settled first.
    await act(async () => { await loadDisplayExtras(); await settle(); });
    drawn.length = 0;

    await capture("h0");
    expect(rowIds()).toEqual(["h0", "h120", "h240", "h360", "h480"]);
    expect(drawn).toEqual(["row h0"]);
    expect(headings().slice(1)).toEqual(before);
  });

  it("moves the fresh tint to the new row", async () => {
    rows = [historyRecord("h5", "text h5"), ...rows];
    renderPanel();
    await waitFor(() => expect(isTinted("h5")).toBe(true));
    await capture("h0");
    expect([isTinted("h0"), isTinted("h5")]).toEqual([true, false]);
  });
});
