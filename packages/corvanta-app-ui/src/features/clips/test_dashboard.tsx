// The dashboard's test bench: a fresh page state and a fake back end that
// answers with the given collection.
import { QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { vi } from "vitest";
import { queryClient } from "../../state/query_client";
import type { Tab } from "../../bridge/records.generated";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { initialSignals, signalStore } from "../../state/signal_store";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { clipboardHistoryStore, initialHistoryState } from "../../entities/history/store";
import { ClipsDashboard } from "./ClipsDashboard";
import { collectionsStore, dashboardStore, initialDashboard } from "../../entities/clips/store";
import type { ClipItem } from "../../entities/clips/tree";

export function freshDashboard(collection: () => { tabs: Tab[]; clips: ClipItem[] }): FakeBackend {
  const backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient.clear();
  localStorage.clear();
  settingsStore.setState(initialSettingsState());
  signalStore.setState(initialSignals());
  dashboardStore.setState(initialDashboard());
  clipboardHistoryStore.setState(initialHistoryState());
  collectionsStore.setState({ currentTab: null, tabs: [], clipItems: [], pinnedClips: [], tabsLoaded: false, clipItemsLoaded: false, currentCollectionId: null });
  backend.on("get_collections", () => [{ collectionId: "c1", title: "Mine", isSelected: true }]);
  backend.on("get_active_collection_with_clips", () => ({ collection: { collectionId: "c1" }, ...collection() }));
  return backend;
}

export function renderDashboard() {
  return render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={["/history"]}><ClipsDashboard /></MemoryRouter>
    </QueryClientProvider>,
  );
}

// Boards side by side (`perRow` a row), cards one under the other: the
// geometry the drag measures, while jsdom lays nothing out. Answers the undo.
export function fakeBoardLayout(perRow: number, clipsPerBoard: number): () => void {
  const realRect = Element.prototype.getBoundingClientRect;
  Element.prototype.getBoundingClientRect = function rect(this: Element) {
    const clipId = this.getAttribute("data-clip-id");
    const at = (this.getAttribute("data-board-id") ?? clipId)?.match(/^[bc](\d+)(?:-(\d+))?$/);
    if (!at) return realRect.call(this);
    const x = (Number(at[1]) % perRow) * 200, y = clipId ? 40 + Number(at[2]) * 30 : 0;
    const [width, height] = clipId ? [190, 28] : [195, 40 + clipsPerBoard * 30];
    return { x, y, left: x, top: y, width, height, right: x + width, bottom: y + height, toJSON: () => ({}) } as DOMRect;
  };
  return () => { Element.prototype.getBoundingClientRect = realRect; };
}

// Picks up the card of `clipId` with the keyboard (organize mode).
export async function startKeyboardDrag(clipId: string) {
  const handle = document.querySelector(`[data-clip-id="${clipId}"] [role=button]`) as HTMLElement;
  handle.focus();
  fireEvent.keyDown(handle, { key: " ", code: "Space" });
  await act(async () => { await settle(2); });
}

// Cancels the keyboard drag, and waits for the frame after which the cards
// take their drag bindings back: the timers still pending when a test ends
// are cleared, and a test ending sooner left every card unbound for the next.
export async function cancelKeyboardDrag() {
  fireEvent.keyDown(document, { key: "Escape", code: "Escape" });
  await act(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    await settle();
  });
}
