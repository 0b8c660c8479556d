// The update check's state and steps; the update menu and the fallback
// toasts that show them live in features/updates.
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";
import { call, restartProcess } from "../bridge";
import { plainSetters } from "./settings";
import { updateFound } from "./page_subscriptions";
import {
  isoDate, releaseDateText, REMIND_LATER_KEY, remindLaterDate, shouldSkipVersionCheck, SKIP_VERSION_KEY,
} from "./updater_rules";

interface UpdateInfo {
  rid?: number;
  version?: string;
  body?: string;
  date?: string;
}

export interface UpdaterState {
  isChecking: boolean;
  isAvailable: boolean;
  isLatest: boolean;
  isInstalling: boolean;
  isInstalled: boolean;
  isFailed: boolean;
  isPermissionProblem: boolean;
  version: string;
  releaseNotes: string;
  releaseDate: string;
  releaseDateIso: string;
  // The manual download that follows a failed installation (main page).
  isDownloading: boolean;
  isDownloadError: boolean;
  isDownloadCompleted: boolean;
}

const idle: UpdaterState = {
  isChecking: false, isAvailable: false, isLatest: false, isInstalling: false, isInstalled: false, isFailed: false,
  isPermissionProblem: false, version: "", releaseNotes: "", releaseDate: "", releaseDateIso: "",
  isDownloading: false, isDownloadError: false, isDownloadCompleted: false,
};

export const updaterStore = createStore<UpdaterState>()(() => ({ ...idle }));
export const useUpdater = <T>(selector: (state: UpdaterState) => T) => useStore(updaterStore, selector);

// Filled in by usage analytics ("Update Available", once a day).
const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));
const stored = (key: string) => localStorage.getItem(key);

async function findUpdate(): Promise<UpdateInfo | null> {
  const update = await call("plugin:updater|check") as UpdateInfo | null;
  if (update?.rid !== undefined) await call("plugin:resources|close", { rid: update.rid }).catch(() => {});
  return update;
}

// The notes' Markdown as sanitised HTML; the renderer loads only when an
// update brings notes.
async function renderedNotes(markdown: string | undefined): Promise<string> {
  if (!markdown?.trim()) return "";
  try {
    const { renderReleaseNotes } = await import("./updater_release_notes");
    return await renderReleaseNotes(markdown);
  } catch (error) {
    console.error("Failed to render the release notes:", error);
    return "";
  }
}

// Clears the offer, leaving a manual download's state alone.
export function resetCheckForUpdate() {
  const { isDownloading, isDownloadError, isDownloadCompleted } = updaterStore.getState();
  updaterStore.setState({ ...idle, isDownloading, isDownloadError, isDownloadCompleted });
}

export async function checkForUpdate(isManual: boolean) {
  updaterStore.setState({ isChecking: true, isLatest: false });
  let update: UpdateInfo | null = null;
  try {
    update = await findUpdate();
    await wait(1000);
  } catch (error) {
    console.error("Check Update Error:", error);
  }
  // Today's local date is read only when a version is offered: reading a
  // local date loads the time-zone and calendar data into the page's process.
  const facts = () => ({ today: isoDate(new Date()), remindLater: stored(REMIND_LATER_KEY), skipVersion: stored(SKIP_VERSION_KEY) });
  if (update?.version && !shouldSkipVersionCheck(update.version, isManual, facts())) {
    const date = releaseDateText(update.date ?? "");
    const releaseNotes = await renderedNotes(update.body);
    updaterStore.setState({ isChecking: false, isAvailable: true, version: update.version, releaseNotes,
      releaseDate: date.long, releaseDateIso: date.iso });
    updateFound.emit();
  } else {
    updaterStore.setState({ isChecking: false, isLatest: isManual });
    if (isManual) setTimeout(() => updaterStore.setState({ isLatest: false }), 3000);
  }
  if (isManual) {
    localStorage.removeItem(REMIND_LATER_KEY);
    localStorage.removeItem(SKIP_VERSION_KEY);
  }
}

export function setUpdaterRemindLater(clear: boolean) {
  if (clear) return localStorage.removeItem(REMIND_LATER_KEY);
  localStorage.setItem(REMIND_LATER_KEY, remindLaterDate(new Date()));
  resetCheckForUpdate();
}

export function setUpdaterSkipVersion(version: string | null) {
  if (version === null) return localStorage.removeItem(SKIP_VERSION_KEY);
  localStorage.setItem(SKIP_VERSION_KEY, version);
  resetCheckForUpdate();
}

export async function installUpdate() {
  updaterStore.setState({ isInstalling: true, isFailed: false, isPermissionProblem: false });
  try {
    const update = await call("plugin:updater|check") as UpdateInfo | null;
    if (!update?.version || update.rid === undefined) throw new Error("No update found");
    await call("plugin:updater|download_and_install", { rid: update.rid });
    updaterStore.setState({ isInstalling: false, isInstalled: true });
    await plainSetters.setIsFirstRunAfterUpdate(true);
    await plainSetters.setAppLastUpdateVersion(update.version);
    await plainSetters.setAppLastUpdateDate(releaseDateText(update.date ?? "").iso || isoDate(new Date()));
    setTimeout(() => void restartProcess().catch(() => {}), 600);
  } catch (error) {
    console.error("Install Update Error:", error);
    const message = String(error instanceof Error ? error.message : error).toLowerCase();
    updaterStore.setState({ isInstalling: false, isFailed: true, isPermissionProblem: message.includes("permission") || message.includes("denied") });
  }
}

// The fallback when the installation failed: the back end downloads the
// newest installer, checks its signature and hands it to the desktop.
export async function downloadUpdate() {
  updaterStore.setState({ isDownloadError: false, isDownloading: true });
  try {
    const answer = await call("download_and_execute");
    if (answer === "ok") closeFallbackToast({ isDownloadCompleted: true });
    else updaterStore.setState({ isDownloadError: true });
  } catch (error) {
    console.error("Download and execute error", error);
    updaterStore.setState({ isDownloadError: true });
  } finally {
    updaterStore.setState({ isDownloading: false });
  }
}

export function closeFallbackToast(extra: Partial<UpdaterState> = {}) {
  updaterStore.setState({ isPermissionProblem: false, isFailed: false, ...extra });
}

export function closeDownloadCompleted() {
  updaterStore.setState({ isDownloadCompleted: false, isPermissionProblem: false, isFailed: false });
}
