import { EditorView } from "@codemirror/view";
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { CodeEditor } from "./CodeEditor";
import { guessIndentUnit } from "./CodeMirrorView";
import { CODE_LANGUAGES } from "./language_names";
import { hasGrammar, loadLanguage } from "./languages";
import { giveRangesRects } from "../../../test/text_ranges";

beforeAll(giveRangesRects);

afterEach(() => cleanup());

describe("the code editor's languages", () => {
  it("has a grammar for every language the detector names but regex, and each one loads", async () => {
    expect(CODE_LANGUAGES.filter((name) => !hasGrammar(name))).toEqual(["regex"]);
    const loaded = await Promise.all(CODE_LANGUAGES.filter(hasGrammar).map(async (name) => [name, await loadLanguage(name)] as const));
    expect(loaded.filter(([, extension]) => Array.isArray(extension) && extension.length === 0).map(([name]) => name)).toEqual([]);
    expect(await loadLanguage("regex")).toEqual([]);
    expect(hasGrammar("")).toBe(true);
  }, 30_000);
});

describe("the indentation unit", () => {
  it.each([
    ["four spaces", "def f():\n    if x:\n        return 1", "    "],
    ["tabs", "int f() {\n\treturn 1;\n}", "\t"],
    ["nothing indented", "a = 1\nb = 2", "  "],
    ["a stray single space", "a\n b\n   c", "   "],
  ])("follows a clip indented with %s", (_name, text, unit) => {
    expect(guessIndentUnit(text)).toBe(unit);
  });
});

function Host({ initial, language }: { initial: string; language: string }) {
  const [value, setValue] = useState(initial);
  return <><CodeEditor value={value} onChange={setValue} language={language} height={200} label="Code" testId="code" /><output>{value}</output></>;
}

const editorView = () => EditorView.findFromDOM(screen.getByTestId("code").querySelector(".cm-editor") as HTMLElement)!;

describe("the code editor", () => {
  it.each([
    ["python", "def area(r):\n    return r * r", "def"],
    ["", "const answer = 42;", "const"],
    ["shell", "if true; then echo hi; fi", "if"],
  ])("marks the keywords of %s and reports edits", async (language, code, keyword) => {
    render(<Host initial={code} language={language} />);
    await waitFor(() => expect([...screen.getByTestId("code").querySelectorAll(".tok-keyword")].map((node) => node.textContent)).toContain(keyword), { timeout: 10_000 });
    act(() => editorView().dispatch({ changes: { from: 0, insert: "# " } }));
    expect(screen.getByRole("status").textContent).toBe(`# ${code}`);
  });

  it("takes a value changed from outside without reporting it back", async () => {
    let reported = 0;
    const { rerender } = render(<CodeEditor value="a" onChange={() => reported++} language="json" height={70} label="Code" testId="code" />);
    await waitFor(() => expect(screen.getByTestId("code").querySelector(".cm-content")).toBeTruthy(), { timeout: 10_000 });
    rerender(<CodeEditor value={'{"b": 1}'} onChange={() => reported++} language="json" height={70} label="Code" testId="code" />);
    expect(editorView().state.doc.toString()).toBe('{"b": 1}');
    expect(reported).toBe(0);
  });
});
