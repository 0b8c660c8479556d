import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../../i18n/service";
import { initialSettingsState, settingsStore } from "../../../state/settings";
import { installFakeBackend, settle, type FakeBackend } from "../../../test/fake_backend";
import { pageStore } from "../../../state/page_state";
import { saveAnalyticsPreference } from "./analytics_switch";
import { HotkeysCard } from "./HotkeysCard";
import { TemplatesCard } from "./TemplatesCard";
import { TrayCard } from "./TrayCard";

let backend: FakeBackend;
const HOTKEYS = [
  { action: "toggleWindows", label: "Ctrl+Shift+V", problem: null },
  { action: "quickPaste", label: "", problem: "unavailable" },
];

beforeAll(async () => {
  await startTextService("en");
});

beforeEach(() => {
  backend = installFakeBackend("main");
  backend.on("get_hotkeys", () => HOTKEYS);
  vi.spyOn(console, "error").mockImplementation(() => {});
  settingsStore.setState({ ...initialSettingsState(), isAppReady: true });
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const rowsWritten = () => backend.argsOf("update_setting").map((args) => args.setting);
const press = (init: KeyboardEventInit, type = "keydown") => act(() => { window.dispatchEvent(new KeyboardEvent(type, { bubbles: true, ...init })); });

describe("the global hotkeys card", () => {
  it("records Ctrl then V as one hotkey and ends the recording", async () => {
    render(<HotkeysCard />);
    expect(await screen.findByDisplayValue("Ctrl+Shift+V")).toBeTruthy();
    expect(screen.getByText("Another app or the system already uses this hotkey.")).toBeTruthy();
    await userEvent.click(screen.getByTestId("hotkey-set-toggleWindows"));
    await settle();
    expect(screen.getByText("Recording...")).toBeTruthy();
    press({ key: "Control", code: "ControlLeft", ctrlKey: true });
    expect((screen.getByTestId("hotkey-field-toggleWindows") as HTMLInputElement).value).toBe("Ctrl+");
    expect(backend.commands()).not.toContain("set_hotkey");
    press({ key: "v", code: "KeyV", keyCode: 86, ctrlKey: true });
    await settle();
    expect(backend.argsOf("set_hotkey")).toEqual([{ action: "toggleWindows", keys: { ctrl: true, shift: false, alt: false, meta: false, code: "KeyV", keyCode: 86 } }]);
    await waitFor(() => expect(screen.queryByText("Recording...")).toBeNull());
    expect(backend.commands().filter((name) => name.includes("hotkey"))).toEqual(["get_hotkeys", "start_recording_hotkey", "set_hotkey", "stop_recording_hotkey"]);
  });

  it("keeps recording after a refused hotkey and shows why; notSaved ends it", async () => {
    backend.fail("set_hotkey", "usedByOtherHotkey");
    render(<HotkeysCard />);
    await screen.findByDisplayValue("Ctrl+Shift+V");
    await userEvent.click(screen.getByTestId("hotkey-field-quickPaste"));
    await settle();
    press({ key: "q", code: "KeyQ", keyCode: 81, altKey: true });
    expect(await screen.findByText("Corvanta already uses this hotkey.")).toBeTruthy();
    expect(screen.getByText("Recording...")).toBeTruthy();
    // The row's own problem gives way to the attempt's while it records.
    expect(screen.queryByText("Another app or the system already uses this hotkey.")).toBeNull();
    backend.fail("set_hotkey", "notSaved");
    press({ key: "w", code: "KeyW", keyCode: 87, altKey: true });
    expect(await screen.findByText("Could not save this setting.")).toBeTruthy();
    await waitFor(() => expect(screen.queryByText("Recording...")).toBeNull());
  });

  it("takes an event that came before the first answer, and Escape cancels", async () => {
    let answer: (list: unknown) => void = () => {};
    backend.on("get_hotkeys", () => new Promise((done) => { answer = done; }));
    render(<HotkeysCard />);
    await settle();
    backend.deliver("hotkeys-changed", [{ action: "toggleWindows", label: "Alt+Z", problem: null }]);
    answer(HOTKEYS);
    await settle();
    expect(screen.getByDisplayValue("Alt+Z")).toBeTruthy();
    await userEvent.click(screen.getByTestId("hotkey-set-toggleWindows"));
    await settle();
    press({ key: "Escape", code: "Escape", keyCode: 27 });
    await waitFor(() => expect(screen.queryByText("Recording...")).toBeNull());
    expect(backend.commands()).not.toContain("set_hotkey");
    expect(backend.commands()).toContain("stop_recording_hotkey");
  });
});

describe("the global templates card", () => {
  it("refuses a name that exists without regard to case and creates a new one trimmed", async () => {
    settingsStore.setState({ globalTemplates: [{ id: "1", name: "signature", value: "Ann", isEnabled: true }] });
    render(<TemplatesCard />);
    expect(screen.getByText("{{signature}}")).toBeTruthy();
    await userEvent.click(screen.getByTestId("add-template"));
    await userEvent.type(screen.getByTestId("new-template-name"), " Signature ");
    await userEvent.type(screen.getByTestId("new-template-value"), "Bob");
    await userEvent.click(screen.getByTestId("create-template"));
    expect(screen.getByText("Template name already exists")).toBeTruthy();
    await userEvent.clear(screen.getByTestId("new-template-name"));
    expect(screen.queryByText("Template name already exists")).toBeNull();
    await userEvent.type(screen.getByTestId("new-template-name"), " email ");
    expect(screen.getByText("{{email}}")).toBeTruthy();
    await userEvent.click(screen.getByTestId("create-template"));
    await settle();
    const written = rowsWritten().find((row) => (row as { name: string }).name === "globalTemplates") as { valueText: string };
    expect(JSON.parse(written.valueText).map((template: { name: string; value: string }) => [template.name, template.value]))
      .toEqual([["signature", "Ann"], ["email", "Bob"]]);
  });

  it("deletes a template only after OK in the native question", async () => {
    settingsStore.setState({ globalTemplates: [{ id: "1", name: "sig", value: "Ann", isEnabled: true }] });
    let answer = false;
    backend.on("plugin:dialog|message", () => answer);
    render(<TemplatesCard />);
    await userEvent.click(screen.getByRole("button", { name: "Delete Template" }));
    await settle();
    expect(backend.argsOf("plugin:dialog|message")[0]).toMatchObject({ title: "Confirm Delete", message: "Are you sure you want to delete the global template 'sig'?" });
    expect(rowsWritten()).toEqual([]);
    answer = true;
    await userEvent.click(screen.getByRole("button", { name: "Delete Template" }));
    await settle();
    expect(rowsWritten()).toContainEqual({ name: "globalTemplates", valueText: "[]" });
  });
});

describe("the tray card", () => {
  it("turns the double-click row off before the left-click row goes on", async () => {
    settingsStore.setState({ isDoubleClickTrayToOpenEnabledOnWindows: true });
    render(<TrayCard />);
    fireEvent.click(within(document.querySelector<HTMLElement>('[data-setting="Left-click toggles app visibility"]')!).getByRole("switch"));
    await settle();
    expect(rowsWritten()).toEqual([
      { name: "isDoubleClickTrayToOpenEnabledOnWindows", valueBool: false }, { name: "isLeftClickTrayToOpenEnabledOnWindows", valueBool: true },
    ]);
    expect(backend.argsOf("update_left_click_tray_env")).toEqual([{ isToggleEnabled: true, isDisabled: false }]);
    expect(screen.getByText("Enabling either left-click option will disable the context menu to ensure proper functionality.")).toBeTruthy();
  });
});

describe("the usage statistics switch", () => {
  const toast = () => pageStore.getState().toasts.at(-1);
  const analyticsRows = () => (rowsWritten() as Array<{ name: string; valueBool: boolean }>).filter((row) => row.name === "isAnonymousAnalyticsEnabled");
  beforeEach(() => pageStore.setState({ toasts: [] }));

  it("says a failed save and tries it again on request", async () => {
    backend.fail("update_setting", "database is locked");
    await saveAnalyticsPreference(true);
    expect(toast()).toMatchObject({ title: "Error", description: "Could not save this setting.", variant: "destructive" });
    expect(toast()?.action?.label).toBe("Try again");
    backend.on("update_setting", () => "ok");
    toast()?.action?.run();
    await settle();
    expect(analyticsRows()).toHaveLength(2);
    expect(settingsStore.getState().isAnonymousAnalyticsEnabled).toBe(true);
  });

  it("does not repeat a change that a newer one replaced", async () => {
    backend.fail("update_setting", "database is locked");
    await saveAnalyticsPreference(true);
    const retry = toast()?.action;
    backend.on("update_setting", () => "ok");
    await saveAnalyticsPreference(false);
    retry?.run();
    await settle();
    expect(analyticsRows().map((row) => row.valueBool)).toEqual([true, false]);
    expect(settingsStore.getState().isAnonymousAnalyticsEnabled).toBe(false);
  });
});
