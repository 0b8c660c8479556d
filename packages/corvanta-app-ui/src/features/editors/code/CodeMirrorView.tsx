// The code editor itself, a chunk of its own: loaded the first time a code or
// command clip is edited. The document lives in the editor; the value prop is
// written into it only when it changes from outside (a drop from history).
import { defaultKeymap, history, historyKeymap, indentWithTab } from "@codemirror/commands";
import { bracketMatching, indentOnInput, indentUnit } from "@codemirror/language";
import { Annotation, Compartment, EditorState, type Extension } from "@codemirror/state";
import { drawSelection, EditorView, highlightActiveLine, highlightSpecialChars, keymap, lineNumbers } from "@codemirror/view";
import { useEffect, useRef } from "react";
import type { CodeEditorProps } from "./props";
import { loadLanguage } from "./languages";
import { editorLook } from "./theme";

// Marks the writes of a value that came from outside: they are not reported back.
const fromOutside = Annotation.define<boolean>();

// The clip's own indentation: a tab when its lines start with tabs, else the
// smallest run of leading spaces (two when nothing is indented).
export function guessIndentUnit(text: string): string {
  const leads = text.split("\n").filter((line) => line.trim()).map((line) => /^[ \t]*/.exec(line)![0]).filter(Boolean);
  if (leads.some((lead) => lead.startsWith("\t"))) return "\t";
  const smallest = Math.min(...leads.map((lead) => lead.length).filter((width) => width >= 2 && width <= 8));
  return " ".repeat(Number.isFinite(smallest) ? smallest : 2);
}

function setup({ label, wrap, gutter, unit }: { label: string; wrap: boolean; gutter: boolean; unit: string }): Extension {
  return [
    indentUnit.of(unit),
    gutter ? lineNumbers() : [],
    highlightSpecialChars(),
    history(),
    drawSelection(),
    indentOnInput(),
    bracketMatching(),
    highlightActiveLine(),
    keymap.of([...defaultKeymap, ...historyKeymap, indentWithTab]),
    wrap ? EditorView.lineWrapping : [],
    EditorView.contentAttributes.of({ "aria-label": label, spellcheck: "false" }),
    editorLook,
  ];
}

export default function CodeMirrorView({ value, onChange, language, height, wrap = false, label, lineNumbers: gutter = !wrap }: CodeEditorProps) {
  const host = useRef<HTMLDivElement>(null);
  const view = useRef<EditorView | null>(null);
  const grammar = useRef(new Compartment());
  // The last text this editor reported: the echo of it needs no write back.
  const reported = useRef(value);
  const report = useRef(onChange);
  useEffect(() => {
    report.current = onChange;
  });

  useEffect(() => {
    const listener = EditorView.updateListener.of((update) => {
      if (!update.docChanged || update.transactions.some((transaction) => transaction.annotation(fromOutside))) return;
      reported.current = update.state.doc.toString();
      report.current(reported.current);
    });
    const created = new EditorView({
      parent: host.current!,
      state: EditorState.create({ doc: reported.current, extensions: [setup({ label, wrap, gutter, unit: guessIndentUnit(reported.current) }), grammar.current.of([]), listener] }),
    });
    view.current = created;
    return () => {
      created.destroy();
      view.current = null;
    };
    // The setup is fixed for the editor's life; language and value follow below.
    // oxlint-disable-next-line react-hooks/exhaustive-deps, react/exhaustive-effect-dependencies
  }, []);

  useEffect(() => {
    const current = view.current;
    if (!current || value === reported.current) return;
    reported.current = value;
    current.dispatch({ changes: { from: 0, to: current.state.doc.length, insert: value }, annotations: fromOutside.of(true) });
  }, [value]);

  useEffect(() => {
    let live = true;
    void loadLanguage(language).then((extension) => {
      if (live) view.current?.dispatch({ effects: grammar.current.reconfigure(extension) });
    });
    return () => {
      live = false;
    };
  }, [language]);

  return <div ref={host} data-language={language} style={{ height }} className="code-editor" />;
}
