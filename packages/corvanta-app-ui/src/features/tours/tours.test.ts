import { describe, expect, it } from "vitest";
import { badgeOf, endSectionTour, endWhatsNewTour, markAllCompleted, resetAllTours, skipAllTours } from "./bookkeeping";
import { sectionOffer, shouldOfferWelcome, shouldOfferWhatsNew, type OfferFacts } from "./offers";
import { TOURS, WHATS_NEW_NOT_OFFERED, WHATS_NEW_TOUR } from "./tour_list";
import { TOUR_TEXTS } from "./tour_texts";
import { InputGate, keepWhatsNewSteps, stepCounter, type KeyInput } from "./whats_new_steps";

const lists = (completed: string[], skipped: string[] = []) => ({ completed, skipped });
const SECTIONS = ["HISTORY_PANEL_TOUR", "DASHBOARD_CLIPS_TOUR", "MENU_TOUR", "NAVBAR_TOUR", "SETTINGS_TOUR"];

describe("end of a section tour", () => {
  it.each([
    ["proposes the first tour not completed", lists(["HISTORY_PANEL_TOUR", "DASHBOARD_CLIPS_TOUR"]), "MENU_TOUR", "NAVBAR_TOUR"],
    ["proposes an earlier tour left open", lists(["MENU_TOUR"]), "SETTINGS_TOUR", "HISTORY_PANEL_TOUR"],
    ["proposes a skipped tour, as it is not completed", lists([], ["DASHBOARD_CLIPS_TOUR"]), "HISTORY_PANEL_TOUR", "DASHBOARD_CLIPS_TOUR"],
    ["congratulates after the last open tour", lists(["HISTORY_PANEL_TOUR", "DASHBOARD_CLIPS_TOUR", "MENU_TOUR", "NAVBAR_TOUR"]), "SETTINGS_TOUR", null],
    ["ignores the tour of what is new", lists([WHATS_NEW_TOUR, ...SECTIONS.slice(1)]), "HISTORY_PANEL_TOUR", null],
  ])("%s", (_name, before, tour, next) => {
    const end = endSectionTour(before, tour, true);
    expect(end).toMatchObject({ outcome: "completed", next });
    expect(end.lists.completed.filter((name) => name === tour)).toHaveLength(1);
  });

  it("records a completion once and a skip without touching the completed list", () => {
    expect(endSectionTour(lists(["MENU_TOUR"]), "MENU_TOUR", true).lists.completed).toEqual(["MENU_TOUR"]);
    expect(endSectionTour(lists(["MENU_TOUR"], ["X"]), "NAVBAR_TOUR", false)).toEqual({ outcome: "skipped", lists: lists(["MENU_TOUR"], ["X", "NAVBAR_TOUR"]) });
    expect(endSectionTour(lists([], ["NAVBAR_TOUR"]), "NAVBAR_TOUR", false).lists.skipped).toEqual(["NAVBAR_TOUR"]);
  });
});

describe("tour lists", () => {
  it.each([
    ["done moves it to the end of the completed list", lists([WHATS_NEW_TOUR, "MENU_TOUR"]), true, lists(["MENU_TOUR", WHATS_NEW_TOUR])],
    ["skipping a pending tour records it", lists([], [WHATS_NEW_NOT_OFFERED]), false, lists([], [WHATS_NEW_NOT_OFFERED, WHATS_NEW_TOUR])],
    ["skipping a completed tour changes nothing", lists([WHATS_NEW_TOUR]), false, lists([WHATS_NEW_TOUR])],
  ])("what's new: %s", (_name, before, done, after) => {
    expect(endWhatsNewTour(before, done)).toEqual(after);
  });

  it("marks all, resets all (keeping the what's-new marker) and skips all", () => {
    const all = [...SECTIONS, WHATS_NEW_TOUR];
    expect(markAllCompleted(lists([], ["MENU_TOUR"]))).toEqual(lists(all, ["MENU_TOUR"]));
    expect(resetAllTours()).toEqual(lists([], [WHATS_NEW_NOT_OFFERED]));
    expect(skipAllTours(lists(["MENU_TOUR"], [WHATS_NEW_NOT_OFFERED]))).toEqual(lists(["MENU_TOUR"], all));
  });

  it("badges: completed wins over skipped, else the step count", () => {
    const state = lists(["MENU_TOUR"], ["MENU_TOUR", "NAVBAR_TOUR"]);
    expect(["MENU_TOUR", "NAVBAR_TOUR", "SETTINGS_TOUR"].map((name) => badgeOf(state, name))).toEqual(["completed", "skipped", "steps"]);
  });

  it("step counts in the menu match the tours' steps (the fixes dialog counts for what's new)", () => {
    for (const name of SECTIONS) expect(TOUR_TEXTS[name as keyof typeof TOUR_TEXTS]).toHaveLength(TOURS[name as keyof typeof TOURS].steps);
    expect(TOUR_TEXTS[WHATS_NEW_TOUR].length + 1).toBe(TOURS[WHATS_NEW_TOUR].steps);
  });
});

describe("offers", () => {
  const facts = (change: Partial<OfferFacts> = {}): OfferFacts => ({
    lists: lists([]), isMainPage: true, isFirstRun: false, isFirstRunDialogOpen: false, isLocked: false, isTourRunning: false, whatsNewAnswered: false, ...change,
  });

  it.each([
    ["an updated installation", facts(), true],
    ["a fresh installation (marker)", facts({ lists: lists([], [WHATS_NEW_NOT_OFFERED]) }), false],
    ["after a reset of all tours", facts({ lists: resetAllTours() }), false],
    ["the first run", facts({ isFirstRun: true }), false],
    ["an answered session", facts({ whatsNewAnswered: true }), false],
    ["the history page", facts({ isMainPage: false }), false],
    ["a running tour", facts({ isTourRunning: true }), false],
    ["a locked screen", facts({ isLocked: true }), false],
  ])("what's new is offered on %s: %s", (_name, state, offered) => {
    expect(shouldOfferWhatsNew(state)).toBe(offered);
  });

  it("welcomes only when nothing of what's new is pending and the history tour is", () => {
    const fresh = facts({ lists: lists([], [WHATS_NEW_NOT_OFFERED]) });
    expect(shouldOfferWelcome(fresh, false)).toBe(true);
    expect(shouldOfferWelcome(fresh, true)).toBe(false);
    expect(shouldOfferWelcome({ ...fresh, isFirstRunDialogOpen: true }, false)).toBe(false);
    expect(shouldOfferWelcome({ ...fresh, lists: lists(["HISTORY_PANEL_TOUR"]) }, false)).toBe(false);
  });

  it.each([
    ["/menu", lists([]), "offer-menu", 3000],
    ["/app-settings/history", lists([]), "offer-settings", null],
    ["/menu", lists([], ["MENU_TOUR"]), null, null],
    ["/history", lists([]), null, null],
  ])("on %s", (path, state, kind, duration) => {
    const offer = sectionOffer(path, state);
    expect(offer?.kind ?? null).toBe(kind);
    expect(offer?.duration ?? null).toBe(duration);
  });
});

describe("tour of what is new", () => {
  const steps = TOUR_TEXTS[WHATS_NEW_TOUR];

  it("keeps steps with a route and steps whose element is there", () => {
    const kept = keepWhatsNewSteps(steps, (selector) => selector !== "#navbar-toggle-history-split");
    expect(kept.map((step) => step.popover.title)).not.toContain("Separate Windows");
    expect(kept).toHaveLength(7);
    const none = keepWhatsNewSteps(steps, () => false);
    expect(none.every((step) => step.meta?.path)).toBe(true);
    expect(none).toHaveLength(5);
    expect(keepWhatsNewSteps(steps.filter((step) => !step.meta), () => false)).toEqual([]);
  });

  it("counts the fixes dialog as the last step", () => {
    expect([stepCounter(0, 8), stepCounter(7, 8), stepCounter(8, 8), stepCounter(6, 6)]).toEqual(["1/9", "8/9", "9/9", "7/7"]);
  });

  it("swallows input older than the step and keeps a swallowed key swallowed until pressed anew", () => {
    const gate = new InputGate();
    const key = (type: KeyInput["type"], name: string, timeStamp: number, repeat = false) => gate.swallowsKey({ type, key: name, timeStamp, repeat });
    expect([gate.swallowsClick(5), key("keydown", "ArrowRight", 5)]).toEqual([true, true]);
    gate.ready(100);
    expect(key("keydown", "ArrowRight", 150, true)).toBe(true);
    expect(key("keyup", "ArrowRight", 160)).toBe(true);
    expect(key("keyup", "ArrowRight", 170)).toBe(false);
    expect([gate.swallowsClick(99), gate.swallowsClick(101)]).toEqual([true, false]);
    expect([key("keydown", "Enter", 90), key("keydown", "Enter", 200)]).toEqual([true, false]);
    expect([key("keydown", "Escape", 10), key("keydown", "a", 10)]).toEqual([false, false]);
    gate.preparing();
    expect(key("keydown", "ArrowLeft", 1000)).toBe(true);
  });
});

describe("popover texts", () => {
  it("become elements only for the whitelisted tags", async () => {
    const { toDom } = await import("./engine");
    const { renderTemplate } = await import("../../i18n/Text");
    const box = document.createElement("div");
    box.append(...renderTemplate("Press <b>Ctrl+F</b><br>now <img src=x onerror=alert(1)><script>x()</script>").map(toDom));
    expect(box.querySelectorAll("b, br")).toHaveLength(2);
    expect(box.querySelector("img, script")).toBeNull();
    expect(box.textContent).toBe("Press Ctrl+Fnow <img src=x onerror=alert(1)><script>x()</script>");
  });
});
