import { EditorView } from "@codemirror/view";
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, expect, it, vi } from "vitest";
import { startTextService } from "../../i18n/service";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
import { EntryPanel } from "./EntryPanel";
import type { MenuItemRecord } from "./use_menu";
import { giveRangesRects } from "../../test/text_ranges";

let backend: FakeBackend;

beforeAll(async () => {
  await startTextService("en");
  giveRangesRects();
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
});

afterEach(() => cleanup());

it("edits a code entry's value in the code editor of its language and saves the edit", async () => {
  const entry = { itemId: "m1", name: "Snippet", orderNumber: 0, parentId: null, isActive: true, isDisabled: false, isClip: false, isFolder: false,
    isSeparator: false, isCode: true, detectedLanguage: "rust", value: "fn main() {}" } as MenuItemRecord;
  render(<EntryPanel entry={entry} collectionId="col" />);
  const box = screen.getByTestId("menu-value-code");
  await waitFor(() => expect([...box.querySelectorAll(".tok-keyword")].map((node) => node.textContent)).toContain("fn"), { timeout: 10_000 });
  const view = EditorView.findFromDOM(box.querySelector(".cm-editor") as HTMLElement)!;
  act(() => view.dispatch({ changes: { from: view.state.doc.length, insert: "\n// done" } }));
  fireEvent.click(screen.getByTestId("menu-value-save"));
  await waitFor(() => expect(backend.argsOf("update_menu_item_by_id")).toEqual([{ updatedItem: { itemId: "m1", value: "fn main() {}\n// done" } }]));
});
