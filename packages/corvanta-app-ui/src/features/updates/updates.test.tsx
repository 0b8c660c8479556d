import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../i18n/service";
import { REMIND_LATER_KEY, SKIP_VERSION_KEY } from "../../state/updater_rules";
import { checkForUpdate, installUpdate, resetCheckForUpdate, updaterStore } from "../../state/updater_store";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { FallbackToasts } from "./FallbackToasts";
import { UpdateMenu } from "./UpdateMenu";

let backend: FakeBackend;
const OFFER = { rid: 7, version: "0.9.0", currentVersion: "0.8.0", date: "2026-12-01T10:00:00Z", body: "# Faster\n\n[notes](https://example.com)" };

beforeAll(async () => {
  await startTextService("en");
  globalThis.ResizeObserver ??= class { observe() {} unobserve() {} disconnect() {} } as unknown as typeof ResizeObserver;
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.clear();
  resetCheckForUpdate();
  updaterStore.setState({ isDownloading: false, isDownloadError: false, isDownloadCompleted: false });
  backend.on("plugin:updater|check", () => OFFER);
  backend.on("plugin:resources|close", () => null);
});

afterEach(() => cleanup());

const itemTexts = (menu: HTMLElement) => [...menu.querySelectorAll("[role^=menuitem]")].map((item) => item.textContent?.trim());

describe("update check", () => {
  it("offers a newer version with its notes rendered and closes the handle", async () => {
    await checkForUpdate(false);
    const state = updaterStore.getState();
    expect(state).toMatchObject({ isAvailable: true, isChecking: false, version: "0.9.0", releaseDate: "01 December, 2026", releaseDateIso: "2026-12-01" });
    expect(state.releaseNotes).toContain("<h1>Faster</h1>");
    expect(state.releaseNotes).toContain('rel="noopener noreferrer"');
    expect(backend.argsOf("plugin:resources|close")).toEqual([{ rid: 7 }]);
  });

  it("skips a skipped version unless forced, and a forced check forgets the stored choices", async () => {
    localStorage.setItem(SKIP_VERSION_KEY, "0.9.0");
    localStorage.setItem(REMIND_LATER_KEY, "2999-01-01");
    await checkForUpdate(false);
    expect(updaterStore.getState().isAvailable).toBe(false);
    await checkForUpdate(true);
    expect(updaterStore.getState().isAvailable).toBe(true);
    expect(localStorage.getItem(SKIP_VERSION_KEY)).toBeNull();
    expect(localStorage.getItem(REMIND_LATER_KEY)).toBeNull();
  });

  it("shows No Update Available after a forced check that finds nothing", async () => {
    backend.on("plugin:updater|check", () => null);
    await checkForUpdate(true);
    expect(updaterStore.getState()).toMatchObject({ isAvailable: false, isLatest: true, isChecking: false });
  });
});

describe("update menu", () => {
  const offered = (extra = {}) => updaterStore.setState({ isAvailable: true, version: "0.9.0", releaseNotes: "<p>Faster</p>", releaseDate: "01 December, 2026", ...extra });
  const openMenu = async () => {
    await userEvent.click(await screen.findByRole("button"));
    return screen.findByRole("menu");
  };

  it.each([
    [{}, "Update Available", "bg-teal-600"],
    [{ isFailed: true }, "Update Install Error", "bg-red-600"],
    [{ isInstalled: true }, "Restart to Finish", "bg-amber-500"],
    [{ isInstalling: true }, "Installing Update", "bg-teal-600"],
  ])("trigger for %o reads %s", (state, text, colour) => {
    offered(state);
    render(<UpdateMenu />);
    const trigger = screen.getByRole("button");
    expect(trigger.textContent).toBe(text);
    expect(trigger.className).toContain(colour);
    expect(trigger.getAttribute("title")).toBe("Version 0.9.0 is available");
  });

  it("lists install, changes, remind and skip; View Changes only with notes", async () => {
    offered();
    render(<UpdateMenu />);
    expect(itemTexts(await openMenu())).toEqual(["Install Updatev0.9.0", "View Changes ...", "Remind Me Later", "Skip This Version"]);
    cleanup();
    offered({ releaseNotes: "" });
    render(<UpdateMenu />);
    expect(itemTexts(await openMenu())).toEqual(["Install Updatev0.9.0", "Remind Me Later", "Skip This Version"]);
  });

  it("does not open while installing or while permission denied, and a click clears permission denied", async () => {
    offered({ isInstalling: true });
    render(<UpdateMenu />);
    await userEvent.click(screen.getByRole("button"));
    expect(screen.queryByRole("menu")).toBeNull();
    act(() => updaterStore.setState({ isInstalling: false, isFailed: true, isPermissionProblem: true }));
    await userEvent.click(screen.getByRole("button"));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(updaterStore.getState().isPermissionProblem).toBe(false);
    expect(itemTexts(await openMenu())[0]).toBe("Try Install Againv0.9.0");
  });

  it.each([
    ["Remind Me Later", REMIND_LATER_KEY, /^\d{4}-\d{2}-\d{2}$/],
    ["Skip This Version", SKIP_VERSION_KEY, /^0\.9\.0$/],
  ])("%s stores the choice and removes the offer", async (entry, key, stored) => {
    offered();
    render(<UpdateMenu />);
    await openMenu();
    await userEvent.click(screen.getByRole("menuitem", { name: entry }));
    expect(localStorage.getItem(key)).toMatch(stored);
    expect(updaterStore.getState()).toMatchObject({ isAvailable: false, version: "", releaseNotes: "" });
  });
});

describe("fallback download", () => {
  it("a permission problem leads to the manual download, its error and its completion", async () => {
    backend.fail("plugin:updater|download_and_install", "Permission denied: this copy is managed by the system");
    await installUpdate();
    expect(updaterStore.getState()).toMatchObject({ isInstalling: false, isFailed: true, isPermissionProblem: true });
    render(<FallbackToasts />);
    expect(screen.getByRole("alert").textContent).toContain("Update: Permission Denied");
    expect(screen.getByRole("alert").textContent).toContain("insufficient privileges");

    backend.fail("download_and_execute", "The update's signature does not match the file");
    await userEvent.click(screen.getByRole("button", { name: "Download Update" }));
    await screen.findByRole("button", { name: "Download Error! Try again" });

    backend.on("download_and_execute", () => "ok");
    await userEvent.click(screen.getByRole("button", { name: "Download Error! Try again" }));
    const done = await screen.findByTestId("update-download-completed");
    expect(done.textContent).toContain("Download Completed");
    expect(updaterStore.getState()).toMatchObject({ isPermissionProblem: false, isFailed: false, isDownloadCompleted: true });
    backend.on("quit_app", () => null);
    await userEvent.click(screen.getByRole("button", { name: "Quit Corvanta" }));
    await waitFor(() => expect(backend.argsOf("quit_app")).toHaveLength(1));
  });

  it("a general failure shows Update Error and Skip Download closes it", async () => {
    backend.fail("plugin:updater|download_and_install", "network unreachable");
    await installUpdate();
    render(<FallbackToasts />);
    expect(screen.getByRole("alert").textContent).toContain("Update Error");
    expect(screen.getByRole("alert").textContent).toContain("An error occurred during the update process.");
    await userEvent.click(screen.getByRole("button", { name: "Skip Download" }));
    await settle();
    expect(screen.queryByRole("alert")).toBeNull();
    expect(updaterStore.getState()).toMatchObject({ isPermissionProblem: false, isFailed: false });
  });
});
