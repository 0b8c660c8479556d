import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { themeStore } from "../../state/theme_store";
import {
  ACTIVITY_EVENT, osName, postEvent, receivedEvent, requestBody, resetAnalyticsMemory, runActivityStep, sendEvent,
  startActivityWatch, startAnalyticsListeners, trackDaily, trackEvent, TRACK_EVENT,
} from "./analytics";
import { isoWeek, utcDay } from "./dates";

const ORIGIN = "http://127.0.0.1:9";
let backend: FakeBackend;
let posted: { url: string; body: Record<string, unknown> }[];
let answer: () => Promise<Response>;

function pageIs(label: "main" | "history" | "quickpaste") {
  backend = installFakeBackend(label);
  window.__corvantaBridge = { ...window.__corvantaBridge!, statisticsOrigin: ORIGIN };
  window.isHistoryWindow = label === "history";
  window.isQuickPasteWindow = label === "quickpaste";
}

beforeEach(() => {
  pageIs("main");
  localStorage.clear();
  resetAnalyticsMemory();
  settingsStore.setState({ ...initialSettingsState(), isAnalyticsPreferenceReady: true, isAnonymousAnalyticsEnabled: true });
  themeStore.getState().setDeviceId("device-1");
  posted = [];
  answer = async () => new Response("ok", { status: 202 });
  vi.stubGlobal("fetch", vi.fn(async (url: string, init: RequestInit) => {
    posted.push({ url, body: JSON.parse(String(init.body)) });
    return answer();
  }));
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
  window.isHistoryWindow = false;
  window.isQuickPasteWindow = false;
});

describe("periods", () => {
  it.each([
    ["2024-12-31T12:00:00Z", "2025-W01"],
    ["2021-01-01T12:00:00Z", "2020-W53"],
    ["2020-12-31T23:59:59Z", "2020-W53"],
    ["2024-12-29T00:00:00Z", "2024-W52"],
    ["2026-01-01T00:00:00Z", "2026-W01"],
    ["2025-06-16T08:00:00Z", "2025-W25"],
  ])("%s is in the ISO week %s", (time, week) => expect(isoWeek(new Date(time))).toBe(week));

  it("counts days in UTC", () => expect(utcDay(new Date("2025-01-01T00:30:00+02:00"))).toBe("2024-12-31"));
});

describe("posting", () => {
  it("sends the body with the device, the version and the system", async () => {
    trackEvent("Clip Created", { props: { kind: "text" } });
    await settle();
    expect(posted).toEqual([{ url: `${ORIGIN}/api/event`, body: {
      n: "Clip Created", u: `https://corvanta.app${location.pathname}`, d: "corvanta.app",
      p: { deviceId: "device-1", version: "0.8.0", os: osName(navigator.userAgent), kind: "text" } } }]);
    expect(backend.argsOf("get_bool_setting")).toEqual([{ name: "isAnonymousAnalyticsEnabled" }]);
    expect(osName("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit")).toBe("Linux");
    expect(osName("Mozilla/5.0 (Macintosh; Intel Mac OS X)")).toBe("macOS");
    expect(requestBody({ name: "x", path: "/history" }, "Windows NT").p.os).toBe("Windows");
  });

  it.each([
    ["the local switch is off", () => localStorage.setItem("plausible_ignore", "true")],
    ["the setting is off in the database", () => backend.on("get_bool_setting", () => false)],
    ["the setting cannot be read", () => backend.fail("get_bool_setting", "locked")],
    ["there is no device id yet", () => themeStore.getState().setDeviceId("")],
    ["the preference is not known yet", () => settingsStore.setState({ isAnalyticsPreferenceReady: false })],
    ["the build names no server", () => { window.__corvantaBridge = { ...window.__corvantaBridge!, statisticsOrigin: "" }; }],
  ])("posts nothing and keeps no once-key when %s", async (_name, arrange) => {
    arrange();
    trackDaily("Search Used", "search_used");
    await settle();
    expect(posted).toEqual([]);
    expect(localStorage.getItem("cv_analytics_day_search_used")).toBeNull();
  });

  it("aborts a request after 15 seconds", async () => {
    vi.useFakeTimers();
    vi.stubGlobal("fetch", (_url: string, init: RequestInit) => new Promise((_resolve, reject) => {
      init.signal?.addEventListener("abort", () => reject(new DOMException("aborted", "AbortError")));
    }));
    const result = sendEvent({ name: "x", path: "/" });
    await vi.advanceTimersByTimeAsync(14_999);
    let settled = false;
    void result.then(() => { settled = true; });
    await vi.advanceTimersByTimeAsync(0);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await expect(result).resolves.toBe(false);
  });
});

describe("once-keys", () => {
  it("post a daily event once, even when two triggers overlap", async () => {
    trackDaily("Search Used", "search_used");
    trackDaily("Search Used", "search_used");
    await settle();
    trackDaily("Search Used", "search_used");
    await settle();
    expect(posted.map((post) => post.body.n)).toEqual(["Search Used"]);
    expect(posted[0].body.p).toMatchObject({ day: utcDay(new Date()) });
    expect(localStorage.getItem("cv_analytics_day_search_used")).toBe(utcDay(new Date()));
  });

  it("keep a later value another window stored while this one was posting", async () => {
    let release!: () => void;
    answer = () => new Promise((resolve) => { release = () => resolve(new Response("", { status: 202 })); });
    const posting = postEvent({ name: "Weekly Active", path: "/", once: { key: "cv_analytics_weekly_active", value: "2025-W01" } });
    await settle();
    localStorage.setItem("cv_analytics_weekly_active", "2025-W02");
    release();
    await posting;
    expect(localStorage.getItem("cv_analytics_weekly_active")).toBe("2025-W02");
  });

  it("are tried again at the next trigger when posting failed", async () => {
    answer = async () => new Response("", { status: 500 });
    trackDaily("Clip Copy", "clip_copy");
    await settle();
    expect(localStorage.getItem("cv_analytics_day_clip_copy")).toBeNull();
    answer = async () => new Response("", { status: 202 });
    trackDaily("Clip Copy", "clip_copy");
    await settle();
    expect(posted.map((post) => post.body.n)).toEqual(["Clip Copy", "Clip Copy"]);
    expect(localStorage.getItem("cv_analytics_day_clip_copy")).not.toBeNull();
  });
});

describe("windows and activity", () => {
  it("hand events and activity from the other windows to the main one, which posts them", async () => {
    pageIs("history");
    trackDaily("Search Used", "search_used");
    await settle();
    const handed = backend.emitted(TRACK_EVENT);
    expect(posted).toEqual([]);
    expect(handed).toHaveLength(1);
    pageIs("main");
    const stop = await startAnalyticsListeners();
    backend.deliver(TRACK_EVENT, handed[0]);
    backend.deliver(TRACK_EVENT, handed[0]);
    await settle();
    backend.deliver(ACTIVITY_EVENT, null);
    await settle();
    stop();
    expect(posted.map((post) => post.body.n).toSorted()).toEqual(["Daily Active", "Monthly Active", "Search Used", "Weekly Active"]);
  });

  it("refuses handed events that would write other storage keys", () => {
    expect(receivedEvent({ name: "x", path: "/", once: { key: "theme-store", value: "1" } })).toBeNull();
    expect(receivedEvent({ name: "x", path: "/", props: { a: 1, b: { deep: true } } })).toEqual({ name: "x", path: "/", isRetried: false, props: { a: 1 } });
    expect(receivedEvent("x")).toBeNull();
  });

  it("retries only a failed start, at the next activity step", async () => {
    answer = async () => new Response("", { status: 503 });
    trackEvent("App Start", { props: { window: "main" }, isRetried: true });
    trackEvent("Clip Created");
    await settle();
    answer = async () => new Response("", { status: 202 });
    await runActivityStep(new Date("2025-03-04T10:00:00Z"));
    expect(posted.map((post) => post.body.n)).toEqual(["App Start", "Clip Created", "App Start", "Daily Active", "Weekly Active", "Monthly Active"]);
    expect(posted.slice(3).map((post) => post.body.p)).toMatchObject([{ day: "2025-03-04" }, { period: "2025-W10" }, { period: "2025-03" }]);
  });

  it("counts input at most once a minute within a day, and at once on a new day", async () => {
    let now = Date.parse("2025-03-04T23:58:30Z");
    const stop = startActivityWatch(() => now);
    const press = () => window.dispatchEvent(new KeyboardEvent("keydown", { key: "a" }));
    pageIs("history");
    press();
    now += 20_000;
    press();
    now += 20_000; // 23:59:10, still the same day
    press();
    now += 55_000; // the next day
    press();
    stop();
    press();
    expect(backend.emitted(ACTIVITY_EVENT)).toHaveLength(2);
  });
});
