// What screens call to count a use; the module that posts loads on first use.
export interface TrackOptions {
  props?: Record<string, string | number | boolean>;
  once?: { key: string; value: string };
  isRetried?: boolean;
}

export function track(name: string, options: TrackOptions = {}) {
  void import("./analytics").then((module) => module.trackEvent(name, options)).catch(() => {});
}

// Counted at most once a UTC day under its bucket, with the day as a property.
export function trackDaily(name: string, bucket: string, props: TrackOptions["props"] = {}) {
  void import("./analytics").then((module) => module.trackDaily(name, bucket, props)).catch(() => {});
}
