import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBackend, settle, type FakeBackend } from "../test/fake_backend";
import { startTextService } from "../i18n/service";
import { ErrorScreen, NO_REPORT_SERVER } from "./ErrorScreen";

declare global {
  var IS_REACT_ACT_ENVIRONMENT: boolean;
}

let backend: FakeBackend;
let root: Root;
let container: HTMLDivElement;
let fail = true;

function View() {
  if (fail) throw new Error("the view broke");
  return <p>view is back</p>;
}

beforeAll(async () => {
  globalThis.IS_REACT_ACT_ENVIRONMENT = true;
  await startTextService("en");
});

beforeEach(() => {
  backend = installFakeBackend("history");
  vi.spyOn(console, "error").mockImplementation(() => {});
  container = document.createElement("div");
  document.body.append(container);
  root = createRoot(container);
  fail = true;
});

afterEach(() => {
  act(() => root.unmount());
  container.remove();
  vi.useRealTimers();
});

describe("the error screen", () => {
  it("replaces a view that throws, reports the error and renders the views again", async () => {
    const shown = vi.fn();
    act(() => root.render(<ErrorScreen onShown={shown}><View /></ErrorScreen>));
    expect(container.textContent).toContain("Corvanta Application Error");
    expect(shown).toHaveBeenCalled();
    vi.useFakeTimers();
    const report = [...container.querySelectorAll("button")].find((button) => button.textContent === "Report and Try Again")!;
    fail = false;
    await act(async () => {
      report.click();
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(container.textContent).toContain("Thank you for reporting the error.");
    const sent = backend.argsOf("send_error_report")[0].report as Record<string, string>;
    expect(sent).toMatchObject({ name: "", errorMessage: "the view broke", appVersion: "0.8.0", isError: true });
    expect(sent.componentStack).toContain("Window: history, page: /");
    await act(() => vi.advanceTimersByTimeAsync(2000));
    expect(container.textContent).toBe("view is back");
  });

  it("resets from its close icon without reporting", async () => {
    act(() => root.render(<ErrorScreen><View /></ErrorScreen>));
    fail = false;
    act(() => container.querySelector<HTMLButtonElement>("button[aria-label=Close]")!.click());
    await settle();
    expect(container.textContent).toBe("view is back");
    expect(backend.commands()).not.toContain("send_error_report");
  });

  it("without a report server offers the report for copying instead", async () => {
    backend.fail("send_error_report", NO_REPORT_SERVER);
    act(() => root.render(<ErrorScreen><View /></ErrorScreen>));
    const button = (text: string) => [...container.querySelectorAll("button")].find((one) => one.textContent === text)!;
    await act(async () => { button("Report and Try Again").click(); await settle(); });
    expect(container.textContent).toContain("Error reports are not set up in this build.");
    expect(container.textContent).not.toContain("Thank you for reporting the error.");
    await act(async () => { button("Copy Report").click(); await settle(); });
    expect(String(backend.argsOf("copy_text")[0].text)).toContain("the view broke");
    expect(button("Copied")).toBeTruthy();
    fail = false;
    act(() => button("Try Again").click());
    expect(container.textContent).toBe("view is back");
  });
});
