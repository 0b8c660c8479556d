import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../i18n/service";
import { dashboardStore } from "../../entities/clips/store";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { FormView } from "./FormView";
import { TemplateFillPanel } from "./TemplateFillPanel";

let backend: FakeBackend;

beforeAll(async () => {
  await startTextService("en");
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  settingsStore.setState(initialSettingsState());
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const stored = () => backend.argsOf("update_item_by_id").map((args) => JSON.parse(String((args.updatedItem as { formTemplateOptions: string }).formTemplateOptions)));

describe("the template fill panel", () => {
  it("previews the filled text, keeps values a second after a change and marks fields missing from the text", async () => {
    backend.on("run_template_fill", (args) => `Hi ${(args.templateOptions as { value: string }[])[0].value}`);
    const options = { templateOptions: [
      { id: "1", label: "name", type: "text", value: "Bo", isEnable: true },
      { id: "2", label: "unused", type: "text", value: "", isEnable: true },
    ] };
    render(<TemplateFillPanel clip={{ itemId: "t1", name: "T", value: "Hi {{name}}", isTemplate: true, formTemplateOptions: JSON.stringify(options) }} />);
    await waitFor(() => expect(screen.getByTestId("template-preview").textContent).toBe("Hi Bo"));
    expect(stored()).toHaveLength(1);
    expect(screen.getByText("Not found in the template")).toBeTruthy();
    fireEvent.change(screen.getAllByLabelText("Enter field value")[0], { target: { value: "Al" } });
    await waitFor(() => expect(screen.getByTestId("template-preview").textContent).toBe("Hi Al"));
    await waitFor(() => expect(stored()).toHaveLength(2), { timeout: 2500 });
    expect(stored()[1].templateOptions[0].value).toBe("Al");
    await waitFor(() => expect(screen.getByText("Updated")).toBeTruthy(), { timeout: 2000 });
  });
});

describe("the fill panel's views", () => {
  const open = (value: string, fields: object[]) =>
    render(<TemplateFillPanel clip={{ itemId: "t1", name: "T", value, isTemplate: true, formTemplateOptions: JSON.stringify({ templateOptions: fields }) }} />);

  it("draws the placeholders as labels or values, and lists global names apart from missing ones", async () => {
    settingsStore.setState({
      isDatePlaceholdersEnabled: true, datePlaceholderFormat: "YYYY", globalTemplatesEnabled: true,
      globalTemplates: [{ id: "g1", name: "Sig", value: "Best, Al", isEnabled: true }, { id: "g2", name: "off", value: "never", isEnabled: false }],
    });
    backend.on("run_template_fill", () => "<b>Hi</b> Bo");
    open("Hi {{name}}, {{date}} {{ sig }} {{off}} {{ghost}} {{muted}}", [
      { id: "1", label: "name", type: "text", value: "Bo", isEnable: true },
      { id: "2", label: "muted", type: "text", value: "hidden", isEnable: false },
    ]);
    const missing = screen.getByTestId("template-missing");
    expect(missing.textContent).toBe("Found in template but missing from fields definition: off ghost sig (Global)");
    expect(within(missing).getByText(/^sig/).className).toContain("purple");
    const shown = () => screen.getByTestId("template-text").textContent;
    expect(shown()).toBe("Hi name, date Sig off ghost muted");
    fireEvent.click(within(screen.getByTestId("template-view-switch")).getByText("Values"));
    expect(shown()).toBe(`Hi Bo, ${new Date().getFullYear()} Best, Al off ghost muted`);
    await waitFor(() => expect(screen.getByTestId("template-preview").textContent).toBe("<b>Hi</b> Bo"));
    fireEvent.click(within(screen.getByTestId("template-result-switch")).getByText("HTML"));
    expect(screen.getByTestId("template-preview").querySelector("b")?.textContent).toBe("Hi");
  });

  it("copies the clip 800 ms after Copy, after storing a value typed just before", async () => {
    backend.on("copy_clip_item", () => "ok");
    open("Hi {{name}}", [{ id: "1", label: "name", type: "text", value: "Bo", isEnable: true }]);
    await waitFor(() => expect(backend.argsOf("update_item_by_id")).toHaveLength(1));
    vi.useFakeTimers({ toFake: ["setTimeout"] });
    fireEvent.change(screen.getByLabelText("Enter field value"), { target: { value: "Al" } });
    fireEvent.click(screen.getByTestId("template-copy"));
    expect(dashboardStore.getState().copiedItem).toBe("t1");
    await act(() => vi.advanceTimersByTimeAsync(700));
    expect(backend.commands()).not.toContain("copy_clip_item");
    expect(stored().at(-1).templateOptions[0].value).toBe("Al");
    await act(() => vi.advanceTimersByTimeAsync(150));
    expect(backend.argsOf("copy_clip_item")).toEqual([{ itemId: "t1", copyFromMenu: false }]);
    // The typed value was stored once: the settled save does not repeat it.
    await act(() => vi.advanceTimersByTimeAsync(1500));
    expect(stored()).toHaveLength(2);
  });

  it("counts the paste delay down before Copy and Paste sends", async () => {
    settingsStore.setState({ copyPasteDelay: 2 });
    backend.on("copy_paste_clip_item", () => "ok");
    open("Hi {{name}}", [{ id: "1", label: "name", type: "text", value: "Bo", isEnable: true }]);
    vi.useFakeTimers({ toFake: ["setTimeout"] });
    fireEvent.click(screen.getByTestId("template-paste"));
    const marks = () => dashboardStore.getState();
    expect(marks()).toMatchObject({ pastedItem: "t1", pastingCountDown: 2 });
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(marks().pastingCountDown).toBe(1);
    expect(backend.commands()).not.toContain("copy_paste_clip_item");
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(backend.argsOf("copy_paste_clip_item")).toEqual([{ itemId: "t1", delay: 0, isCopyOnly: false }]);
  });
});

describe("the template's clipboard field", () => {
  const panel = (isValueMasked: boolean) => {
    const options = { templateOptions: [{ id: "1", label: "Clipboard", type: "text", value: "", isEnable: true, isValueMasked }] };
    render(<TemplateFillPanel clip={{ itemId: "t1", name: "T", value: "Got {{clipboard}}", isTemplate: true, formTemplateOptions: JSON.stringify(options) }} />);
  };

  it.each([
    ["plainly", false, "my secret", "a new copy"],
    ["masked", true, "my s\u2022\u2022\u2022\u2022t", "a n\u2022w c\u2022\u2022y"],
  ])("shows the clipboard %s, read at open and again after each capture", async (_name, masked, first, second) => {
    let clipboard = "my secret";
    backend.on("plugin:clipboard-manager|read_text", () => clipboard);
    panel(masked);
    await waitFor(() => expect(screen.getByTestId("template-clipboard").textContent).toBe(first));
    await waitFor(() => expect(backend.argsOf("run_template_fill")).toHaveLength(1));
    clipboard = "a new copy";
    backend.deliver("clipboard://clipboard-monitor/update", "something else");
    await settle();
    expect(backend.commands().filter((command) => command === "plugin:clipboard-manager|read_text")).toHaveLength(1);
    backend.deliver("clipboard://clipboard-monitor/update", "clipboard update");
    await waitFor(() => expect(screen.getByTestId("template-clipboard").textContent).toBe(second));
    // The preview is asked again for the new clipboard.
    await waitFor(() => expect(backend.argsOf("run_template_fill")).toHaveLength(2));
  });

  it("shows nothing when the clipboard cannot be read", async () => {
    backend.fail("plugin:clipboard-manager|read_text", "no clipboard");
    panel(false);
    await waitFor(() => expect(backend.commands()).toContain("plugin:clipboard-manager|read_text"));
    await settle();
    expect(screen.getByTestId("template-clipboard").textContent).toBe("");
  });
});

describe("the form view", () => {
  it("shows key and delay rows, copies one value and switches a row at once", async () => {
    const options = { templateOptions: [], formOptions: { fields: [
      { id: "1", label: "Email", type: "text", value: "me@x.org", isEnable: true, pressKeysAfterPaste: "Tab" },
      { id: "2", label: "", type: "text", value: "", isEnable: true, isPressKeysOnly: true, pressKeysAfterPaste: "EnterEnter" },
      { id: "3", label: "", type: "text", value: "2s", isEnable: true, isDelayOnly: true },
    ] } };
    render(<FormView clip={{ itemId: "f1", name: "F", isForm: true, formTemplateOptions: JSON.stringify(options) }} />);
    const rows = screen.getAllByTestId("form-view-row");
    expect(rows[1].textContent).toContain("Press 2 Enters");
    expect(rows[2].textContent).toContain("Delay 2s");
    fireEvent.click(within(rows[0]).getByTitle("Copy to Clipboard"));
    await waitFor(() => expect(backend.argsOf("copy_text")).toEqual([{ text: "me@x.org" }]));
    fireEvent.click(within(rows[0]).getByRole("switch"));
    await waitFor(() => expect(stored()[0].formOptions.fields[0].isEnable).toBe(false));
  });
});
