import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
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
