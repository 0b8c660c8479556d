import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../../../state/query_client";
import { startTextService } from "../../../i18n/service";
import { clipUsed } from "../../../state/page_subscriptions";
import { initialSettingsState, settingsStore } from "../../../state/settings";
import { installFakeBackend, settle, type FakeBackend } from "../../../test/fake_backend";
import CollectionsSettings from "./CollectionsSettings";

let backend: FakeBackend;
const collection = (collectionId: string, title: string, isSelected = false) =>
  ({ collectionId, title, description: null, isDefault: false, isEnabled: true, isSelected });

beforeAll(async () => {
  await startTextService("en");
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient.clear();
  settingsStore.setState({ ...initialSettingsState(), isAppReady: true });
  backend.on("get_collections", () => [collection("c1", "Work", true), collection("c2", "Private")]);
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

async function renderScreen(path = "/app-settings/collections") {
  render(<QueryClientProvider client={queryClient}><MemoryRouter initialEntries={[path]}><CollectionsSettings /></MemoryRouter></QueryClientProvider>);
  await act(async () => { await settle(); });
}

describe("collections screen", () => {
  it("refuses a title shorter than 3 and clears the note once it is longer", async () => {
    await renderScreen("/app-settings/collections/new");
    fireEvent.change(screen.getByTestId("collection-title"), { target: { value: "ab" } });
    fireEvent.click(screen.getByTestId("create-collection"));
    expect(screen.getByText("Title too short")).toBeTruthy();
    expect(backend.commands()).not.toContain("create_collection");
    fireEvent.change(screen.getByTestId("collection-title"), { target: { value: "abcd" } });
    expect(screen.queryByText("Title too short")).toBeNull();
    const created = vi.fn();
    const stop = clipUsed.subscribe(created);
    fireEvent.click(screen.getByTestId("create-collection"));
    await act(async () => { await settle(); });
    stop();
    expect(backend.argsOf("create_collection")).toEqual([{ addDefaultMenuTabBoard: true, createCollection: { title: "abcd", isSelected: false, description: "" } }]);
    expect(created).toHaveBeenCalledWith("Collection Created");
  });

  it("asks the passcode before selecting a protected collection", async () => {
    settingsStore.setState({ hasPinProtectedCollections: true, protectedCollections: ["c2"], screenLockPassCode: "hash", screenLockPassCodeLength: 4 });
    await renderScreen();
    fireEvent.click(screen.getByText("Select"));
    expect(screen.getAllByText("Enter PIN to Access Protected Collection").length).toBeGreaterThan(0);
    expect(backend.commands()).not.toContain("select_collection_by_id");
  });

  it("selects an unprotected collection at once and rebuilds the tray menu", async () => {
    await renderScreen();
    fireEvent.click(screen.getByText("Select"));
    await act(async () => { await settle(); });
    expect(backend.argsOf("select_collection_by_id")).toEqual([{ selectCollection: { collectionId: "c2" } }]);
    expect(backend.commands()).toContain("build_system_menu");
  });

  it("needs a passcode for the protected list, and asks it for a change while protection is on", async () => {
    settingsStore.setState({ hasPinProtectedCollections: true });
    await renderScreen();
    const listed = async () => {
      await userEvent.click(screen.getByTestId("protected-collections"));
      return screen.findAllByRole("menuitemcheckbox");
    };
    expect((await listed()).every((item) => item.hasAttribute("data-disabled"))).toBe(true);
    await userEvent.keyboard("{Escape}");
    act(() => settingsStore.setState({ screenLockPassCode: "hash", screenLockPassCodeLength: 4 }));
    await userEvent.click((await listed())[1]);
    expect(screen.getAllByText("Confirm Add To Protected Collections").length).toBeGreaterThan(0);
    expect(backend.commands()).not.toContain("update_setting");
  });
});
