// The editor's language for each name the code detector reports. Each
// grammar is its own chunk, fetched the first time a clip of that language
// is edited; the older stream grammars cover what has no parser of its own.
import { StreamLanguage, type StreamParser } from "@codemirror/language";
import type { Extension } from "@codemirror/state";
import { DEFAULT_LANGUAGE } from "./language_names";

type Loader = () => Promise<Extension>;

const stream = (load: () => Promise<StreamParser<unknown>>): Loader => async () => StreamLanguage.define(await load());
const cpp: Loader = () => import("@codemirror/lang-cpp").then((module) => module.cppLanguage);

const LOADERS: Record<string, Loader> = {
  c: cpp,
  cpp,
  csharp: stream(() => import("@codemirror/legacy-modes/mode/clike").then((module) => module.csharp)),
  css: () => import("@codemirror/lang-css").then((module) => module.cssLanguage),
  dart: stream(() => import("@codemirror/legacy-modes/mode/clike").then((module) => module.dart)),
  docker: stream(() => import("@codemirror/legacy-modes/mode/dockerfile").then((module) => module.dockerFile)),
  go: () => import("@codemirror/lang-go").then((module) => module.goLanguage),
  html: () => import("@codemirror/lang-html").then((module) => module.htmlLanguage),
  java: () => import("@codemirror/lang-java").then((module) => module.javaLanguage),
  javascript: () => import("@codemirror/lang-javascript").then((module) => module.javascriptLanguage),
  json: () => import("@codemirror/lang-json").then((module) => module.jsonLanguage),
  jsx: () => import("@codemirror/lang-javascript").then((module) => module.jsxLanguage),
  kotlin: stream(() => import("@codemirror/legacy-modes/mode/clike").then((module) => module.kotlin)),
  markdown: () => import("@codemirror/lang-markdown").then((module) => module.markdownLanguage),
  // PHP mixed into HTML, the way PHP files are written.
  php: () => import("@codemirror/lang-php").then((module) => module.php()),
  python: () => import("@codemirror/lang-python").then((module) => module.pythonLanguage),
  ruby: stream(() => import("@codemirror/legacy-modes/mode/ruby").then((module) => module.ruby)),
  rust: () => import("@codemirror/lang-rust").then((module) => module.rustLanguage),
  shell: stream(() => import("@codemirror/legacy-modes/mode/shell").then((module) => module.shell)),
  sql: () => import("@codemirror/lang-sql").then((module) => module.StandardSQL.language),
  swift: stream(() => import("@codemirror/legacy-modes/mode/swift").then((module) => module.swift)),
  yaml: () => import("@codemirror/lang-yaml").then((module) => module.yamlLanguage),
};

export const hasGrammar = (name: string) => Object.hasOwn(LOADERS, (name || DEFAULT_LANGUAGE).toLowerCase());

// The language's extension; nothing (plain text) for a name without a
// grammar ("regex") or a grammar that failed to load.
export async function loadLanguage(name: string): Promise<Extension> {
  const key = (name || DEFAULT_LANGUAGE).toLowerCase();
  if (!Object.hasOwn(LOADERS, key)) return [];
  try {
    return await LOADERS[key]();
  } catch (error) {
    console.error(`Failed to load the ${key} grammar`, error);
    return [];
  }
}
