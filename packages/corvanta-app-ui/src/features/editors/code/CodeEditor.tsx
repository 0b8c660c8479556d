// A code editor with the clip's language: highlighting, indentation, undo.
// The editor and its grammars load lazily; until they arrive the text shows
// read-only in the same box, so nothing moves when the editor takes over.
import { lazy, Suspense } from "react";
import type { CodeEditorProps } from "./props";

export type { CodeEditorProps };

const CodeMirrorView = lazy(() => import("./CodeMirrorView"));

export function CodeEditor(props: CodeEditorProps) {
  const waiting = (
    <pre style={{ height: props.height }} aria-busy="true"
      className={`m-0 overflow-auto rounded border border-slate-300 bg-white p-1 font-mono text-xs text-slate-700 dark:border-slate-600 dark:bg-[#1e1e1e] dark:text-slate-300 ${props.wrap ? "whitespace-pre-wrap" : ""}`}>
      {props.value}
    </pre>
  );
  return (
    <div data-testid={props.testId} className="code-editor-box">
      <Suspense fallback={waiting}><CodeMirrorView {...props} /></Suspense>
    </div>
  );
}
