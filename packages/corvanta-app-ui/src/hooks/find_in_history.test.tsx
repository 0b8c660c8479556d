import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../state/query_client";
import { MainContainer } from "../components/MainContainer";
import { startTextService } from "../i18n/service";
import { signalStore, initialSignals } from "../state/signal_store";
import { uiStore } from "../state/ui_store";
import { installFakeBackend, settle, type FakeBackend } from "../test/fake_backend";
import { giveElementsASize } from "../test/history_rows";
import { ASKED_KEY } from "./find_in_history";
import { HistoryPanel } from "../features/history/HistoryPanel";
import { clipboardHistoryStore, initialHistoryState } from "../entities/history/store";

let backend: FakeBackend;

beforeAll(async () => {
  await startTextService("en");
  giveElementsASize(600, 320);
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  localStorage.clear();
  window.isHistoryWindow = undefined;
  uiStore.getState().set({ isSplitPanelView: false });
});

const pressCtrlF = () => window.dispatchEvent(new KeyboardEvent("keydown", { key: "f", ctrlKey: true, bubbles: true }));

describe("Ctrl+F in the main window", () => {
  beforeEach(() => {
    backend = installFakeBackend("main");
  });

  it.each([
    ["in split view hands the search to the history window", true, false, true],
    ["with its own history search keeps it", true, true, false],
    ["outside split view keeps it", false, false, false],
  ])("%s", async (_name, split, ownField, handsOver) => {
    uiStore.getState().set({ isSplitPanelView: split });
    const local = vi.fn();
    window.addEventListener("find-in-history", local);
    render(<MainContainer>{ownField ? <input data-testid="history-search" /> : <div />}</MainContainer>);
    const before = Date.now();
    pressCtrlF();
    await settle();
    window.removeEventListener("find-in-history", local);
    expect(backend.argsOf("show_window")).toEqual(handsOver ? [{ label: "history" }] : []);
    expect(backend.emitted("find-in-history")).toHaveLength(handsOver ? 1 : 0);
    expect(local).toHaveBeenCalledTimes(handsOver ? 0 : 1);
    const asked = localStorage.getItem(ASKED_KEY);
    expect(asked === null ? null : Number(asked) >= before).toBe(handsOver ? true : null);
  });
});

describe("the history window asked to find", () => {
  beforeEach(() => {
    window.isHistoryWindow = true;
    backend = installFakeBackend("history");
    queryClient.clear();
    clipboardHistoryStore.setState(initialHistoryState());
    signalStore.setState(initialSignals());
    backend.on("get_clipboard_history", () => []);
    backend.on("get_clipboard_history_pinned", () => []);
  });

  const renderPanel = () => render(
    <QueryClientProvider client={queryClient}><MemoryRouter initialEntries={["/history-index"]}><HistoryPanel /></MemoryRouter></QueryClientProvider>,
  );

  it("focuses its search field when the main window asks, and takes the request back", async () => {
    renderPanel();
    const field = await screen.findByTestId("history-search");
    await waitFor(() => expect(backend.commands()).toContain("plugin:event|listen"));
    localStorage.setItem(ASKED_KEY, String(Date.now()));
    backend.deliver("find-in-history", { windowLabel: "main" });
    await waitFor(() => expect(document.activeElement).toBe(field));
    expect(localStorage.getItem(ASKED_KEY)).toBeNull();
  });

  it("waits while the application is locked, and drops a request older than 10 seconds", async () => {
    signalStore.setState({ isAppLocked: true });
    localStorage.setItem(ASKED_KEY, String(Date.now()));
    renderPanel();
    const field = await screen.findByTestId("history-search");
    await new Promise((resolve) => setTimeout(resolve, 250));
    expect(document.activeElement).not.toBe(field);
    signalStore.setState({ isAppLocked: false });
    await waitFor(() => expect(document.activeElement).toBe(field));
    field.blur();

    localStorage.setItem(ASKED_KEY, String(Date.now() - 10_001));
    backend.deliver("find-in-history", { windowLabel: "main" });
    await waitFor(() => expect(localStorage.getItem(ASKED_KEY)).toBeNull());
    expect(document.activeElement).not.toBe(field);
  });
});
