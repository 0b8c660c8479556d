import { beforeEach, describe, expect, it, vi } from "vitest";

const trackDaily = vi.fn();
const trackEvent = vi.fn();
vi.mock("./analytics", () => ({ trackDaily, trackEvent, trackActivity: vi.fn(), startActivityWatch: vi.fn(), startAnalyticsListeners: vi.fn() }));

const { routeEvents } = await import("./install");

beforeEach(() => { trackDaily.mockClear(); trackEvent.mockClear(); });

describe("route changes", () => {
  it.each([
    ["/app-settings", "root"],
    ["/app-settings/", "root"],
    ["/app-settings/collections", "collections"],
    ["/app-settings/collections/new", "collections/new"],
    ["/app-settings/backup-restore", "backup-restore"],
  ])("%s opens the settings section %s", (path, section) => {
    routeEvents(path);
    expect(trackEvent).toHaveBeenCalledWith("pageview", { props: { path } });
    expect(trackDaily).toHaveBeenCalledWith("Settings Opened", "settings", { section });
  });

  it.each(["/history", "/menu", "/app-settingsx"])("%s is only a page view", (path) => {
    routeEvents(path);
    expect(trackEvent).toHaveBeenCalledTimes(1);
    expect(trackDaily).not.toHaveBeenCalled();
  });
});
