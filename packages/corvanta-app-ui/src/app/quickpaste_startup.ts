// The quick-paste page: it may be built ahead of time and kept hidden, and
// then starts only when the window opens.
import { call, listen, safeOsType, type UnlistenFn } from "../bridge";
import { initialLanguage, QUICK_PASTE_NAMESPACES, startTextService, texts } from "../i18n/service";
import { themeStore } from "../state/theme_store";
import { recordOsType, uiStore } from "../state/ui_store";
import { CAPTURE_EVENT, onCapture } from "../features/history/capture";
import { changeLanguage } from "../state/language";
import { invalidateCommand, queryClient } from "../state/query_client";
import { prefetchFirstRows } from "../entities/history/queries";
import { historyItemsRemoved, quickPasteOpened } from "../state/page_subscriptions";
import { applyStartReply, raiseLockAtStart } from "./start_reply";

export const QUICKPASTE_OPENED_EVENT = "quickpaste-opened";
export const QUICKPASTE_UPDATE_EVENT = "update-history-items-quickpaste";

declare module "../bridge/events" {
  interface PageEventMap {
    "update-history-items-quickpaste": { historyIds?: string[]; isAutoUpdateEnabled?: boolean };
  }
}

export function isPrepared(): boolean {
  return window.isQuickPastePrepared !== undefined;
}

// Resolves once, on the first of the event and the question that says the
// window is open.
export function whenWindowOpens(): Promise<void> {
  return new Promise((resolve) => {
    let stop: Promise<UnlistenFn> | undefined;
    const opened = () => {
      resolve();
      void stop?.then((unlisten) => unlisten());
    };
    stop = listen(QUICKPASTE_OPENED_EVENT, opened);
    call("is_quickpaste_open").then((open) => open && opened(), (error: unknown) => console.error("is_quickpaste_open failed:", error));
  });
}

// Before a prepared page mounts: texts, the persisted stores and the language
// the other pages chose meanwhile.
export async function wakePreparedPage() {
  await startTextService(undefined, QUICK_PASTE_NAMESPACES).catch(() => {});
  await Promise.all([uiStore.persist.rehydrate(), themeStore.persist.rehydrate()]);
  const remembered = initialLanguage();
  if (remembered !== texts.language) await changeLanguage(remembered, true);
}

// The lists count as fresh this long after the opening asked them: the list
// mounts and the window shows within it.
const OPENING_FRESH_MS = 2000;
// The page mounts without its rows when they take longer than this.
const OPENING_WAIT_MS = 250;

let settingsReply: Promise<string | null> | undefined;
let firstRows: Promise<void> | undefined;
let settingsApplied: Promise<void> | undefined;

async function applySettings(reply: Promise<string | null>) {
  try {
    const text = await reply;
    if (text !== null) await applyStartReply(text, "Error parsing app settings");
  } catch (error) {
    console.error("get_app_settings failed:", error);
  }
  raiseLockAtStart();
  recordOsType(safeOsType());
}

// Once per page, after the page woke: the reply asked at the opening.
function settingsOnce(): Promise<void> {
  settingsApplied ??= applySettings(settingsReply ?? call("get_app_settings"));
  return settingsApplied;
}

// Asked the moment the window opens, while the page wakes, so that its first
// frame has the list's first rows, drawn with the user's settings.
export function askAtOpening() {
  settingsReply = call("get_app_settings");
  settingsReply.catch(() => {});
  firstRows = prefetchFirstRows(queryClient, OPENING_FRESH_MS);
}

// Once the page woke: the settings applied and the first rows at hand, or
// the wait's end. Never rejects.
export function openingAnswered(): Promise<void> {
  const answered = Promise.all([firstRows, settingsOnce()]).then(() => {});
  return Promise.race([answered, new Promise<void>((resolve) => setTimeout(resolve, OPENING_WAIT_MS))]);
}

export async function startQuickPastePage() {
  quickPasteOpened.emit();
  await settingsOnce();
}

export async function listenToQuickPasteEvents(): Promise<() => void> {
  const stops = await Promise.all([
    listen(CAPTURE_EVENT, ({ payload }) => onCapture(payload, { quickPaste: true })),
    listen(QUICKPASTE_UPDATE_EVENT, ({ payload }) => {
      historyItemsRemoved.emit(payload?.historyIds ?? []);
      void invalidateCommand("get_clipboard_history");
    }),
  ]);
  return () => stops.forEach((stop) => void stop());
}
