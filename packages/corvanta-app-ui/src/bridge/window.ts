import { nativeBridge } from "./native";

// The label of the window this page runs in, as the back end knows it.
export function windowLabel(): string {
  return nativeBridge().label;
}

// The label, or "unknown" on a page without a back end (reports, tests).
export function windowLabelOrUnknown(): string {
  return window.__corvantaBridge?.label ?? "unknown";
}

export function osType(): string {
  return nativeBridge().os;
}

// The system type, or "unknown" where the page has no back end to ask.
export function safeOsType(): string {
  try {
    return osType();
  } catch {
    return "unknown";
  }
}

export function osArch(): string {
  return nativeBridge().arch;
}
