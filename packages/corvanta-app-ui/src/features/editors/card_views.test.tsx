import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { FormView } from "./FormView";
import { TemplateFillPanel } from "./TemplateFillPanel";

let backend: FakeBackend;

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  settingsStore.setState(initialSettingsState());
});

afterEach(() => cleanup());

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
