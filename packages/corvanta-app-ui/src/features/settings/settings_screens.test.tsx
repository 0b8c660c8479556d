import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../i18n/service";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import HistorySettings from "./history/HistorySettings";
import { SettingsSearch } from "./search/SettingsSearch";

let backend: FakeBackend;

beforeAll(async () => {
  await startTextService("en");
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  settingsStore.setState({ ...initialSettingsState(), isAppReady: true });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const rowsWritten = () => backend.argsOf("update_setting").map((args) => args.setting);

function renderHistory() {
  return render(<MemoryRouter><HistorySettings /></MemoryRouter>);
}

function card(id: string): HTMLElement {
  return document.querySelector<HTMLElement>(`[data-setting="${id}"]`)!;
}

describe("history settings screen", () => {
  it("shows the capture cards only while capture is on and writes the switch row", async () => {
    renderHistory();
    expect(card("Stop Words List")).not.toBeNull();
    await userEvent.click(within(card("Capture History")).getByRole("switch"));
    await waitFor(() => expect(card("Stop Words List")).toBeNull());
    expect(rowsWritten()).toContainEqual({ name: "isHistoryEnabled", valueBool: false });
    expect(card("Auto-Clear Settings")).not.toBeNull();
  });

  it("writes a negative minimum length as typed and 0 when the field is left", async () => {
    renderHistory();
    const field = screen.getByTestId("clipTextMinLength");
    fireEvent.change(field, { target: { value: "-5" } });
    await settle();
    fireEvent.blur(field);
    await settle();
    expect(rowsWritten().filter((row) => (row as { name: string }).name === "clipTextMinLength"))
      .toEqual([{ name: "clipTextMinLength", valueInt: -5 }, { name: "clipTextMinLength", valueInt: 0 }]);
  });

  it("writes a typed list cleaned, 300 ms after the last key", async () => {
    vi.useFakeTimers();
    settingsStore.setState({ isExclusionListEnabled: true });
    renderHistory();
    const area = screen.getByTestId("list-historyExclusionList");
    fireEvent.focus(area);
    fireEvent.change(area, { target: { value: "  alpha\n\n\nbeta\n" } });
    await act(async () => { await vi.advanceTimersByTimeAsync(299); });
    expect(rowsWritten()).toEqual([]);
    await act(async () => { await vi.advanceTimersByTimeAsync(2); });
    expect(rowsWritten()).toEqual([{ name: "historyExclusionList", valueText: "alpha\nbeta" }]);
  });

  it("shows the masked words while the area has no focus", async () => {
    settingsStore.setState({ isAutoMaskWordsListEnabled: true, autoMaskWordsList: "alpha be c" });
    renderHistory();
    const area = screen.getByTestId<HTMLTextAreaElement>("list-autoMaskWordsList");
    expect(area.value).toBe("a•••a b• c•");
    fireEvent.focus(area);
    expect(area.value).toBe("alpha be c");
  });

  it.each([
    ["asks before deleting and stops on Cancel", 734, false, true],
    ["applies after OK", 734, true, true],
    ["applies without a question when nothing is over", 0, false, false],
  ])("history limit: %s", async (_name, over, ok, asked) => {
    backend.on("count_history_items_over_limit", () => over);
    backend.on("plugin:dialog|message", () => ok);
    backend.on("set_history_limit", () => null);
    renderHistory();
    await userEvent.click(within(card("isHistoryLimitEnabled")).getByRole("switch"));
    await settle();
    const questions = backend.argsOf("plugin:dialog|message");
    expect(questions.length).toBe(asked ? 1 : 0);
    expect(questions.every((question) => String(question.message).includes("This deletes the 734 oldest items"))).toBe(true);
    const applied = !asked || ok;
    expect(backend.argsOf("set_history_limit")).toEqual(applied ? [{ limit: 1000 }] : []);
    expect(settingsStore.getState().isHistoryLimitEnabled).toBe(applied);
    expect(rowsWritten()).toEqual([]);
  });

  it("sets the auto-clear duration to 1 when the unit changes", async () => {
    settingsStore.setState({ isAutoClearSettingsEnabled: true, autoClearSettingsDuration: 6, autoClearSettingsDurationType: "months" });
    renderHistory();
    await userEvent.selectOptions(screen.getByTestId("auto-clear-unit"), "weeks");
    await settle();
    expect(rowsWritten()).toEqual([
      { name: "autoClearSettingsDurationType", valueText: "weeks" }, { name: "autoClearSettingsDuration", valueInt: 1 },
    ]);
  });

  it("enables all special operations but HTML to Plain Text", async () => {
    settingsStore.setState({ enabledSpecialPasteOperations: [], specialPasteCategoriesOrder: [] });
    renderHistory();
    await userEvent.click(screen.getByText("Enable All"));
    await settle();
    const enabled = rowsWritten().find((row) => (row as { name: string }).name === "enabledSpecialPasteOperations") as { valueText: string };
    expect(enabled.valueText.split(",")).toHaveLength(46);
    expect(enabled.valueText).not.toContain("htmlToPlainText");
  });
});

function Where() {
  const location = useLocation();
  return <p data-testid="where">{location.pathname}</p>;
}

describe("settings search field", () => {
  function renderSearch() {
    render(
      <MemoryRouter initialEntries={["/app-settings/preferences"]}>
        <Routes><Route path="*" element={<><SettingsSearch /><Where /></>} /></Routes>
      </MemoryRouter>,
    );
  }

  it("tells to turn capture on first and goes to the screen on Enter", async () => {
    settingsStore.setState({ isHistoryEnabled: false });
    renderSearch();
    await userEvent.type(screen.getByTestId("settings-search"), "stop words");
    const list = screen.getByTestId("settings-search-results");
    expect(list.textContent).toContain("Stop Words List");
    expect(list.textContent).toContain("Turn on “Capture History” first");
    await userEvent.keyboard("{Enter}");
    expect(screen.getByTestId("where").textContent).toBe("/app-settings/history");
    expect(screen.queryByTestId("settings-search-results")).toBeNull();
  });

  it("moves with the arrows, wrapping, and shows when nothing is found", async () => {
    renderSearch();
    const field = screen.getByTestId("settings-search");
    await userEvent.type(field, "keep");
    const options = () => screen.getAllByRole("option");
    expect(options()[0].getAttribute("aria-selected")).toBe("true");
    await userEvent.keyboard("{ArrowUp}");
    expect(options()[options().length - 1].getAttribute("aria-selected")).toBe("true");
    await userEvent.clear(field);
    await userEvent.type(field, "qqqq");
    expect(screen.getByText("No settings found")).toBeTruthy();
    await userEvent.keyboard("{Escape}{Escape}");
    expect((field as HTMLInputElement).value).toBe("");
  });
});
