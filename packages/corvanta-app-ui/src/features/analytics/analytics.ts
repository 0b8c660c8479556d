// Anonymous usage events. Only the main window posts; the others hand their
// events to it. Nothing is posted without a statistics server named by the
// build, a device id, and the user's consent (the setting and the local
// "plausible_ignore" switch).
import { call, emit, listen } from "../../bridge";
import { pageKind } from "../../bridge/page_kind";
import { settingsStore } from "../../state/settings";
import { themeStore } from "../../state/theme_store";
import { isoWeek, utcDay, utcMonth } from "./dates";
import type { TrackOptions } from "./track";

export const TRACK_EVENT = "analytics-track";
export const ACTIVITY_EVENT = "analytics-activity";

declare module "../../bridge/events" {
  interface PageEventMap {
    "analytics-track": AnalyticsEvent;
    "analytics-activity": undefined;
  }
}
export const SITE_NAME = "corvanta.app";
export const VERSION = "0.8.0";
export const TIME_LIMIT_MS = 15_000;
const IGNORE_KEY = "plausible_ignore";
export const ONCE_PREFIX = "cv_analytics_";

export interface AnalyticsEvent extends TrackOptions {
  name: string;
  path: string;
}

const lastPosted = new Map<string, string>();
const inFlight = new Set<string>();
let retries: AnalyticsEvent[] = [];

export function osName(userAgent: string): string {
  if (userAgent.includes("Windows")) return "Windows";
  if (userAgent.includes("Macintosh")) return "macOS";
  if (userAgent.includes("Linux")) return "Linux";
  return "unknown";
}

export function isAnalyticsAllowed(value: boolean | null | undefined): boolean {
  if (value === false) return false;
  try {
    return localStorage.getItem(IGNORE_KEY) !== "true";
  } catch {
    return false;
  }
}

export function statisticsOrigin(): string {
  return window.__corvantaBridge?.statisticsOrigin ?? "";
}

// Step one of posting: everything this page knows already allows it.
export function canPost(): boolean {
  const { isAnalyticsPreferenceReady, isAnonymousAnalyticsEnabled } = settingsStore.getState();
  return Boolean(statisticsOrigin() && themeStore.getState().deviceId && isAnalyticsPreferenceReady && isAnonymousAnalyticsEnabled);
}

function stored(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function requestBody(event: AnalyticsEvent, userAgent = navigator.userAgent) {
  return {
    n: event.name,
    u: `https://${SITE_NAME}${event.path}`,
    d: SITE_NAME,
    p: { deviceId: themeStore.getState().deviceId, version: VERSION, os: osName(userAgent), ...event.props },
  };
}

// Answers whether the server took the event.
export async function sendEvent(event: AnalyticsEvent): Promise<boolean> {
  const origin = statisticsOrigin();
  if (!origin) return false;
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), TIME_LIMIT_MS);
  try {
    const response = await fetch(`${origin}/api/event`, {
      method: "POST", headers: { "Content-Type": "text/plain" }, body: JSON.stringify(requestBody(event)), signal: abort.signal,
    });
    return response.ok;
  } catch {
    return false;
  } finally {
    clearTimeout(timer);
  }
}

async function askBackEnd(): Promise<boolean> {
  try {
    return isAnalyticsAllowed(await call("get_bool_setting", { name: "isAnonymousAnalyticsEnabled" })) && canPost();
  } catch {
    return false;
  }
}

// Another window may have stored a later period meanwhile: it stays.
function settleOnce(once: NonNullable<AnalyticsEvent["once"]>, sent: boolean) {
  const now = stored(once.key);
  if (now !== null && now > once.value) {
    lastPosted.set(once.key, now);
    return;
  }
  if (!sent) return;
  lastPosted.set(once.key, once.value);
  try {
    localStorage.setItem(once.key, once.value);
  } catch {
    // Posted again at the next trigger.
  }
}

export async function postEvent(event: AnalyticsEvent): Promise<void> {
  if (!canPost()) return;
  const once = event.once;
  const flight = once ? `${once.key}\n${once.value}` : "";
  if (once) {
    const last = lastPosted.get(once.key) ?? stored(once.key);
    if (inFlight.has(flight) || last === once.value) return;
    inFlight.add(flight);
  }
  try {
    const allowed = await askBackEnd();
    const sent = allowed && (await sendEvent(event));
    if (once) settleOnce(once, sent);
    else if (allowed && !sent && event.isRetried) retries.push(event);
  } finally {
    inFlight.delete(flight);
  }
}

function pagePath(): string {
  return pageKind() === "quickpaste" ? "/quickpaste" : location.pathname;
}

export function trackEvent(name: string, options: TrackOptions = {}) {
  const event: AnalyticsEvent = { name, path: pagePath(), ...options };
  if (pageKind() === "main") void postEvent(event);
  else void emit(TRACK_EVENT, event).catch(() => {});
}

export function trackDaily(name: string, bucket: string, props: TrackOptions["props"] = {}) {
  const day = utcDay(new Date());
  trackEvent(name, { props: { ...props, day }, once: { key: `${ONCE_PREFIX}day_${bucket}`, value: day } });
}

// The main window's step: retries first, then the day, week and month.
export async function runActivityStep(now = new Date()) {
  const queued = retries;
  retries = [];
  await Promise.all(queued.map(postEvent));
  const path = pagePath();
  // Event names of the statistics, never shown. text-check: data
  const periods: [string, string, string, string][] = [
    ["Daily Active", "day", "daily_active", utcDay(now)], // text-check: data
    ["Weekly Active", "period", "weekly_active", isoWeek(now)], // text-check: data
    ["Monthly Active", "period", "monthly_active", utcMonth(now)], // text-check: data
  ];
  await Promise.all(periods.map(([name, prop, key, value]) =>
    postEvent({ name, path, props: { [prop]: value }, once: { key: `${ONCE_PREFIX}${key}`, value } })));
}

export function trackActivity() {
  if (pageKind() === "main") void runActivityStep();
  else void emit(ACTIVITY_EVENT).catch(() => {});
}

// What another window hands over is one of our own events, or nothing.
export function receivedEvent(payload: unknown): AnalyticsEvent | null {
  if (!payload || typeof payload !== "object") return null;
  const { name, path, props, once, isRetried } = payload as Record<string, unknown>;
  if (typeof name !== "string" || typeof path !== "string" || !path.startsWith("/")) return null;
  const event: AnalyticsEvent = { name, path, isRetried: isRetried === true };
  if (props && typeof props === "object" && !Array.isArray(props))
    event.props = Object.fromEntries(Object.entries(props).filter(([, value]) => ["string", "number", "boolean"].includes(typeof value))) as TrackOptions["props"];
  if (once && typeof once === "object") {
    const { key, value } = once as Record<string, unknown>;
    if (typeof key !== "string" || !key.startsWith(ONCE_PREFIX) || typeof value !== "string") return null;
    event.once = { key, value };
  }
  return event;
}

export async function startAnalyticsListeners(): Promise<() => void> {
  const stops = await Promise.all([
    listen(TRACK_EVENT, ({ payload }) => {
      const event = receivedEvent(payload);
      if (event) void postEvent(event);
    }),
    listen(ACTIVITY_EVENT, () => void runActivityStep()),
  ]);
  return () => stops.forEach((stop) => void stop());
}

// Pointer and key presses anywhere count as activity, at most once a minute
// within a day.
export function startActivityWatch(clock: () => number = Date.now): () => void {
  let lastAt = -Infinity;
  let lastDay = "";
  const onInput = () => {
    const at = clock();
    const day = utcDay(new Date(at));
    if (day === lastDay && at - lastAt < 60_000) return;
    if (pageKind() === "main" && !canPost()) return;
    lastAt = at;
    lastDay = day;
    trackActivity();
  };
  window.addEventListener("pointerdown", onInput, true);
  window.addEventListener("keydown", onInput, true);
  return () => {
    window.removeEventListener("pointerdown", onInput, true);
    window.removeEventListener("keydown", onInput, true);
  };
}

// For tests: forget what this page posted.
export function resetAnalyticsMemory() {
  lastPosted.clear();
  inFlight.clear();
  retries = [];
}
