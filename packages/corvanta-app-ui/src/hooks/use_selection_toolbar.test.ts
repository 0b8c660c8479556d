import { afterEach, describe, expect, it } from "vitest";
import { clearSelection } from "./use_selection_toolbar";

afterEach(() => { document.body.innerHTML = ""; });

describe("clearing the page selection", () => {
  it("drops selected page text", () => {
    document.body.innerHTML = "<p>copied text</p>";
    const range = document.createRange();
    range.selectNodeContents(document.querySelector("p")!);
    window.getSelection()!.addRange(range);
    clearSelection();
    expect(window.getSelection()!.rangeCount).toBe(0);
  });

  // A capture refreshes the list while the user types in the search field.
  it.each(["<input>", "<textarea></textarea>"])("keeps the caret of a focused %s", (html) => {
    document.body.innerHTML = html;
    const field = document.body.firstElementChild as HTMLElement;
    field.focus();
    const range = document.createRange();
    range.selectNodeContents(field);
    window.getSelection()!.addRange(range);
    clearSelection();
    expect(window.getSelection()!.rangeCount).toBe(1);
  });
});
