// The dashboard's test bench: a fresh page state and a fake back end that
// answers with the given collection.
import { QueryClientProvider } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { vi } from "vitest";
import { queryClient } from "../../app/query_client";
import type { Tab } from "../../bridge/records.generated";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { initialSignals, signalStore } from "../../state/signal_store";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
import { clipboardHistoryStore, initialHistoryState } from "../history/store";
import { ClipsDashboard } from "./ClipsDashboard";
import { collectionsStore, dashboardStore, initialDashboard } from "./store";
import type { ClipItem } from "./tree";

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
