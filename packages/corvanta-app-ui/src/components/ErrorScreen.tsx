import { Component, Fragment, useState, version as reactVersion, type ErrorInfo, type ReactNode } from "react";
import { X } from "lucide-react";
import { call, openUrl, restartProcess, safeOsType, startDragging } from "../bridge";
import { plainText, useTextLanguage } from "../i18n/plain_text";
import { Text } from "../i18n/Text";
import { texts } from "../i18n/service";
import { APP_VERSION, buildErrorReport, reportOs } from "./error_report";
import { isDarkTheme, themeStore } from "../state/theme_store";

// The maker's contact page; only its query keys are fixed.
export const CONTACT_PAGE_URL: string = import.meta.env.VITE_CONTACT_URL ?? "https://corvanta.app/contact";

const THANKS_MS = 2000;
// The back end's answer when the build names no report server. text-check: data
export const NO_REPORT_SERVER = "Error reports are not set up in this build";

export function contactUrl(): string {
  const theme = themeStore.getState();
  const query = new URLSearchParams({
    source: "app", iserror: "true", locale: texts.language ?? "en", deviceId: theme.deviceId,
    dark: String(isDarkTheme(theme)), appVersion: APP_VERSION, appOs: reportOs(safeOsType()),
  });
  return `${CONTACT_PAGE_URL}?${query}`;
}

// Without a report server the report can only leave by the clipboard.
function UnsentReport({ text, onDone }: { text: string; onDone: () => void }) {
  useTextLanguage();
  const [copied, setCopied] = useState(false);
  const copy = () => call("copy_text", { text }).then(() => setCopied(true), (error: unknown) => console.error("Failed to copy the report:", error));
  return (
    <div data-testid="unsent-report">
      <p className="mt-3 text-sm"><Text k="Error reports are not set up in this build. You can copy the report and send it yourself." /></p>
      <div className="mt-5 flex gap-3">
        <button type="button" className="rounded-md bg-sky-600 px-4 py-2 text-white" onClick={() => void copy()}>
          <Text k={copied ? "Copied" : "Copy Report"} />
        </button>
        <button type="button" className="rounded-md border px-4 py-2" onClick={onDone}><Text k="Try Again" /></button>
      </div>
    </div>
  );
}

interface Props {
  children: ReactNode;
  // Called whenever the screen shows (the quick-paste page tells the back end it answers).
  onShown?: () => void;
}

interface State {
  error: unknown;
  componentStack: string | null;
  thanked: boolean;
  // The report's text when this build cannot send it: the user may copy it.
  unsent: string | null;
  // Bumped on reset so that the whole view tree renders anew.
  generation: number;
}

// Replaces the window's content when a view throws.
export class ErrorScreen extends Component<Props, State> {
  state: State = { error: undefined, componentStack: null, thanked: false, unsent: null, generation: 0 };

  static getDerivedStateFromError(error: unknown): Partial<State> {
    return { error: error ?? "unknown error" }; // text-check: data
  }

  componentDidCatch(_error: unknown, info: ErrorInfo) {
    this.setState({ componentStack: info.componentStack ?? null });
    this.props.onShown?.();
  }

  reset = () => this.setState((state) => ({ error: undefined, componentStack: null, thanked: false, unsent: null, generation: state.generation + 1 }));

  report = async () => {
    const report = buildErrorReport(this.state.error, {
      componentStack: this.state.componentStack, path: location.pathname, reactVersion, userAgent: navigator.userAgent,
      os: safeOsType(), deviceId: themeStore.getState().deviceId, language: texts.language ?? "en",
    });
    const unsent = await call("send_error_report", { report }).then(() => false, (error: unknown) => {
      console.error("Failed to send the error report:", error);
      return error === NO_REPORT_SERVER;
    });
    if (unsent) return this.setState({ unsent: `${report.errorMessage}\n\n${report.componentStack}` });
    this.setState({ thanked: true });
    setTimeout(this.reset, THANKS_MS);
  };

  render() {
    if (this.state.error === undefined) return <Fragment key={this.state.generation}>{this.props.children}</Fragment>;
    return (
      <div className="fixed inset-0 flex items-center justify-center bg-slate-100 p-6 text-slate-800 dark:bg-slate-900 dark:text-slate-100"
        onMouseDown={(event) => event.target === event.currentTarget && void startDragging().catch(() => {})}>
        <div className="relative max-w-md rounded-xl bg-white p-6 shadow-xl dark:bg-slate-800">
          <button type="button" aria-label={plainText("common", "Close")} className="absolute top-3 right-3 text-slate-400" onClick={this.reset}><X size={18} /></button>
          <p className="text-lg font-semibold text-sky-700 dark:text-sky-400">Corvanta</p>
          <h1 className="mt-2 text-xl font-semibold"><Text k="Corvanta Application Error" /></h1>
          {this.state.thanked ? (
            <p className="mt-4"><Text k="Thank you for reporting the error." /></p>
          ) : this.state.unsent !== null ? (
            <UnsentReport text={this.state.unsent} onDone={this.reset} />
          ) : (
            <>
              <p className="mt-3 text-sm"><Text k="We apologize but you found a bug. Please report this issue to us and try again" /></p>
              <div className="mt-5 flex gap-3">
                <button type="button" className="rounded-md bg-sky-600 px-4 py-2 text-white" onClick={() => void this.report()}><Text k="Report and Try Again" /></button>
                <button type="button" className="rounded-md border px-4 py-2" onClick={() => void restartProcess().catch(() => {})}><Text k="Restart" /></button>
              </div>
              <p className="mt-5 text-xs text-slate-500">
                <Text k="if this error persists, try to restart the application or" />{" "}
                <button type="button" className="underline" onClick={() => void openUrl(contactUrl()).catch(() => {})}><Text k="contact us." /></button>{" "}
                <Text k="Thank you!" />
              </p>
            </>
          )}
        </div>
      </div>
    );
  }
}
