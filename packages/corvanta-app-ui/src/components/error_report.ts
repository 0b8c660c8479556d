// The error report sent from the error screen.
import { windowLabelOrUnknown } from "../bridge";

export const APP_VERSION = "0.8.0";
export const BUILD_COMMIT = "e49dcc849e16";
const MESSAGE_LIMIT = 300;

// The message of any thrown value.
export function errorMessage(value: unknown): string {
  if (value instanceof Error) return value.message;
  if (typeof value === "string") return value.slice(0, MESSAGE_LIMIT);
  if (value === null || typeof value === "number" || typeof value === "boolean") return String(value);
  try {
    return `${typeof value} ${(value as { constructor?: { name?: string } }).constructor?.name}`;
  } catch {
    return "unknown value"; // the report's own words, in English for its reader. text-check: data
  }
}

function stackOf(value: unknown): string {
  if (value instanceof Error) return value.stack || `${value.name}: ${value.message}`;
  return `Thrown value (not an Error): ${errorMessage(value)}`;
}

export interface ReportContext {
  componentStack?: string | null;
  path: string;
  reactVersion: string;
  userAgent: string;
  windowLabel?: string;
}

export function componentStackText(error: unknown, context: ReportContext): string {
  const lines = [stackOf(error)];
  if (context.componentStack) lines.push("", `Components:${context.componentStack}`);
  const cause = error instanceof Error ? error.cause : undefined;
  if (cause !== undefined) lines.push("", `Cause: ${stackOf(cause)}`);
  lines.push(
    "",
    `Window: ${context.windowLabel ?? windowLabelOrUnknown()}, page: ${context.path}`,
    `Build: ${APP_VERSION} (${BUILD_COMMIT}), React ${context.reactVersion}`,
    `System: ${context.userAgent}`,
  );
  return lines.join("\n");
}

export function reportOs(os: string): "windows" | "macos" | "unknown" {
  return os === "windows" || os === "macos" ? os : "unknown";
}

export interface ErrorReport {
  name: string;
  errorMessage: string;
  componentStack: string;
  appVersion: string;
  isError: true;
  appOs: "windows" | "macos" | "unknown";
  deviceId: string;
  appLanguage: string;
}

export function buildErrorReport(error: unknown, context: ReportContext & { os: string; deviceId: string; language: string }): ErrorReport {
  return {
    name: "",
    errorMessage: errorMessage(error),
    componentStack: componentStackText(error, context),
    appVersion: APP_VERSION,
    isError: true,
    appOs: reportOs(context.os),
    deviceId: context.deviceId,
    appLanguage: context.language,
  };
}
