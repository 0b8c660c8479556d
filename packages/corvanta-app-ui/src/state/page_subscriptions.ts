// What parts of the page announce to the parts that may load later (the usage
// statistics, the audio player) without importing them.
import type { ReactNode } from "react";
import { slot, subscription } from "./subscription";

// A menu entry ran from the tray or a hotkey.
export const menuItemUsed = /* @__PURE__ */ subscription();
// The welcome dialog finished with the chosen language.
export const onboardingCompleted = /* @__PURE__ */ subscription<[language: string]>();
// Uses the statistics count: a clip copied, starred or created, a collection
// created, a text copied by a copy button, the global search used, a tour finished.
export type ClipUse = "Clip Copy" | "Clip Starred" | "Clip Created" | "Collection Created" | "Text Copy";
export const clipUsed = /* @__PURE__ */ subscription<[use: ClipUse]>();
export const globalSearchUsed = /* @__PURE__ */ subscription();
export const tourCompleted = /* @__PURE__ */ subscription<[tour: string]>();
// The updater found a newer version.
export const updateFound = /* @__PURE__ */ subscription();

// The quick-paste window opened, and its search was used.
export const quickPasteOpened = /* @__PURE__ */ subscription();
export const quickPasteSearchUsed = /* @__PURE__ */ subscription();
// Entries removed elsewhere: the quick-paste list drops them at once.
export const historyItemsRemoved = /* @__PURE__ */ subscription<[historyIds: string[]]>();

// The player's hidden audio element, when it holds tracks.
export const frameAudio = /* @__PURE__ */ slot<(() => ReactNode) | null>(null);
// A click on the frame closes the navigation bar shown on hover.
export const navBarRevealClosing = /* @__PURE__ */ subscription();
