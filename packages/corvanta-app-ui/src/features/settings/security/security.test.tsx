import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../../i18n/service";
import { initialSettingsState, settingsStore } from "../../../state/settings";
import { installFakeBackend, type FakeBackend } from "../../../test/fake_backend";
import { setNavigator } from "../../../state/navigation";
import { setSignal, signalStore } from "../../../state/signal_store";
import LockScreen from "./LockScreen";
import { PasscodePanel } from "./PasscodePanel";
import { confirmationNote, DELAY_KEY, isValidPasscode, isValidRecoveryPassword, passcodeLengthNote, TRIES_KEY } from "./rules";
import SecuritySettings from "./SecuritySettings";

let backend: FakeBackend;

beforeAll(async () => {
  await startTextService("en");
});

beforeEach(() => {
  localStorage.clear();
  backend = installFakeBackend("main");
  backend.on("verify_password", (args) => args.password === "1234");
  vi.spyOn(console, "error").mockImplementation(() => {});
  settingsStore.setState({ ...initialSettingsState(), isAppReady: true, screenLockPassCode: "hash", screenLockPassCodeLength: 4 });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("passcode rules", () => {
  it.each([
    ["", null, false], ["123", "Minimal 4 digits", false], ["1234", "Passcode length: 4", true],
    ["1234567890", "Passcode length: 10", true], ["12345678901", "Maximum 10 digits", false],
  ])("passcode %j: %s", (passcode, note, valid) => {
    expect(passcodeLengthNote(passcode)).toBe(note);
    expect(isValidPasscode(passcode)).toBe(valid);
  });

  it("notes the confirmation and checks the recovery length", () => {
    expect(confirmationNote("1234", "12")).toBe("Passcode digits remaining: 2");
    expect(confirmationNote("1234", "1235")).toBe("Passcode mismatch");
    expect(confirmationNote("1234", "1234")).toBeNull();
    expect([5, 6, 50, 51].map((n) => isValidRecoveryPassword("x".repeat(n)))).toEqual([false, true, true, false]);
  });
});

function renderPanel(onConfirmSuccess = vi.fn()) {
  render(<MemoryRouter><PasscodePanel onConfirmSuccess={onConfirmSuccess} onClose={vi.fn()} /></MemoryRouter>);
  return onConfirmSuccess;
}

const digits = () => screen.getAllByTestId<HTMLInputElement>("passcode-digit");

async function enter(code: string) {
  for (const [at, digit] of [...code].entries()) fireEvent.change(digits()[at], { target: { value: digit } });
  await act(async () => { await vi.advanceTimersByTimeAsync(150); });
}

describe("passcode entry", () => {
  it("keeps only the last typed digit, refuses letters and paste", () => {
    renderPanel();
    fireEvent.change(digits()[0], { target: { value: "a" } });
    expect(digits()[0].value).toBe("");
    fireEvent.change(digits()[0], { target: { value: "37" } });
    expect(digits()[0].value).toBe("7");
    const paste = new Event("paste", { bubbles: true, cancelable: true });
    digits()[1].dispatchEvent(paste);
    expect(paste.defaultPrevented).toBe(true);
  });

  it("confirms a right passcode 800 ms after the success mark", async () => {
    vi.useFakeTimers();
    const success = renderPanel();
    await enter("1234");
    expect(screen.getByTestId("passcode-status").textContent).toContain("Passcode successfully verified");
    expect(success).not.toHaveBeenCalled();
    await act(async () => { await vi.advanceTimersByTimeAsync(800); });
    expect(success).toHaveBeenCalledOnce();
  });

  it("locks after three wrong entries, survives a reload and ends with the tries reset", async () => {
    vi.useFakeTimers();
    renderPanel();
    for (let i = 0; i < 3; i++) await enter("9999");
    expect(screen.getByTestId("passcode-status").textContent).toContain("Try after 60 seconds");
    expect(localStorage.getItem(TRIES_KEY)).toBe("1");
    expect(digits()[0].disabled).toBe(true);
    await act(async () => { await vi.advanceTimersByTimeAsync(20_000); });
    expect(localStorage.getItem(DELAY_KEY)).toBe("40");
    cleanup();
    renderPanel();
    expect(screen.getByTestId("passcode-status").textContent).toContain("Try after 40 seconds");
    await act(async () => { await vi.advanceTimersByTimeAsync(40_000); });
    expect(localStorage.getItem(TRIES_KEY)).toBe("0");
    expect(localStorage.getItem(DELAY_KEY)).toBeNull();
    expect(digits()[0].disabled).toBe(false);
    // The next three wrong entries lock for 60 seconds again.
    for (let i = 0; i < 3; i++) await enter("9999");
    expect(screen.getByTestId("passcode-status").textContent).toContain("Try after 60 seconds");
  });

  it("resets the passcode with the recovery password in forgot mode, without a hint", async () => {
    vi.useFakeTimers();
    settingsStore.setState({ screenLockRecoveryPasswordMasked: "s••••t" });
    backend.on("verify_os_password", (args) => args.password === "secret");
    renderPanel();
    await enter("9999");
    fireEvent.click(screen.getByTestId("forgot"));
    const field = screen.getByTestId("recovery-input");
    fireEvent.change(field, { target: { value: "wrong!" } });
    fireEvent.click(screen.getByText("Reset"));
    await act(async () => { await vi.advanceTimersByTimeAsync(700); });
    expect(screen.getByText("Password is incorrect.")).toBeTruthy();
    expect(document.body.textContent).not.toContain("s••••t");
    fireEvent.change(field, { target: { value: "secret" } });
    fireEvent.click(screen.getByText("Reset"));
    await act(async () => { await vi.advanceTimersByTimeAsync(700); });
    expect(settingsStore.getState().screenLockPassCode).toBeNull();
    expect(backend.argsOf("update_setting").map((args) => args.setting)).toContainEqual({ name: "screenLockPassCodeLength", valueInt: 0 });
  });
});

describe("lock screen", () => {
  it("without a passcode, leaving for the security settings ends the lock", () => {
    const navigated: string[] = [];
    setNavigator((path) => { navigated.push(path); });
    settingsStore.setState({ screenLockPassCode: null, screenLockPassCodeLength: 0 });
    setSignal("isAppLocked", true);
    render(<MemoryRouter><LockScreen /></MemoryRouter>);
    expect(screen.getByTestId("passcode-not-set")).toBeTruthy();
    fireEvent.click(screen.getByText("Open Security Settings"));
    expect(navigated).toEqual(["/app-settings/security"]);
    expect(signalStore.getState().isAppLocked).toBe(false);
    expect(screen.queryByTestId("lock-screen")).toBeNull();
  });

  it("with a passcode it offers no way out but the passcode", () => {
    setSignal("isAppLocked", true);
    render(<MemoryRouter><LockScreen /></MemoryRouter>);
    expect(screen.queryByText("Cancel")).toBeNull();
    expect(screen.queryByTestId("passcode-not-set")).toBeNull();
    expect(signalStore.getState().isAppLocked).toBe(true);
  });
});

describe("security screen", () => {
  it("sets a passcode after the confirmation, stored as its hash with its length", async () => {
    settingsStore.setState({ screenLockPassCode: null, screenLockPassCodeLength: 0 });
    backend.on("hash_password", (args) => `hashed:${String(args.password).length}`);
    render(<MemoryRouter><SecuritySettings /></MemoryRouter>);
    fireEvent.change(screen.getByTestId("passcode-new"), { target: { value: "12a3" } });
    expect(screen.getByTestId<HTMLButtonElement>("passcode-set").disabled).toBe(true);
    expect(screen.getByTestId("passcode-note").textContent).toBe("Minimal 4 digits");
    fireEvent.change(screen.getByTestId("passcode-new"), { target: { value: "123456" } });
    fireEvent.click(screen.getByTestId("passcode-set"));
    fireEvent.change(screen.getByTestId("passcode-confirm"), { target: { value: "123456" } });
    await act(async () => { await new Promise((resolve) => setTimeout(resolve, 0)); });
    const rows = backend.argsOf("update_setting").map((args) => args.setting);
    expect(rows).toContainEqual({ name: "screenLockPassCode", valueText: "hashed:6" });
    expect(rows).toContainEqual({ name: "screenLockPassCodeLength", valueInt: 6 });
  });

  it("stores a recovery password in the credential store and only its mask in the settings", async () => {
    render(<MemoryRouter><SecuritySettings /></MemoryRouter>);
    fireEvent.change(screen.getByTestId("recovery-new"), { target: { value: "alpha be c" } });
    fireEvent.change(screen.getByTestId("recovery-confirm"), { target: { value: "alpha be c" } });
    fireEvent.click(screen.getByTestId("recovery-set"));
    await act(async () => { await new Promise((resolve) => setTimeout(resolve, 0)); });
    expect(backend.argsOf("store_os_password")).toEqual([{ name: "screenLockRecoveryPassword", password: "alpha be c" }]);
    expect(backend.argsOf("update_setting").map((args) => args.setting))
      .toEqual([{ name: "screenLockRecoveryPasswordMasked", valueText: "a•••a b• c•" }]);
    expect(screen.getByTestId("recovery-masked").textContent).toBe("a•••a b• c•");
  });
});
