// Code entries, highlighted token by token in the page's theme: GitHub's
// colours when light, VS Dark's when dark. Loaded on first use; the extra
// grammars come once per page start, and until then (or for a language
// without a grammar) the code shows as plain tokens.
import { Highlight, Prism, themes } from "prism-react-renderer";
import { useEffect, useState, useSyncExternalStore } from "react";
import type { CodeHighlightProps } from "./display_extras";
import { Marked } from "./EntryBody";

// In load order: later grammars build on earlier ones.
export const EXTRA_GRAMMARS = [
  "markup-templating", "json", "java", "c", "css", "csharp", "php", "regex", "ruby", "bash", "shell-session",
  "sql", "uri", "yaml", "markdown", "dart",
] as const;

const loaders: Record<string, () => Promise<unknown>> = {
  "markup-templating": () => import("prismjs/components/prism-markup-templating"),
  json: () => import("prismjs/components/prism-json"),
  java: () => import("prismjs/components/prism-java"),
  c: () => import("prismjs/components/prism-c"),
  css: () => import("prismjs/components/prism-css"),
  csharp: () => import("prismjs/components/prism-csharp"),
  php: () => import("prismjs/components/prism-php"),
  regex: () => import("prismjs/components/prism-regex"),
  ruby: () => import("prismjs/components/prism-ruby"),
  bash: () => import("prismjs/components/prism-bash"),
  "shell-session": () => import("prismjs/components/prism-shell-session"),
  sql: () => import("prismjs/components/prism-sql"),
  uri: () => import("prismjs/components/prism-uri"),
  yaml: () => import("prismjs/components/prism-yaml"),
  markdown: () => import("prismjs/components/prism-markdown"),
  dart: () => import("prismjs/components/prism-dart"),
};

let loading: Promise<void> | null = null;

// The grammar files register themselves on the global Prism.
export function loadExtraGrammars(): Promise<void> {
  loading ??= (async () => {
    (globalThis as { Prism?: typeof Prism }).Prism = Prism;
    for (const name of EXTRA_GRAMMARS) {
      try {
        await loaders[name]();
      } catch (error) {
        console.error(`Failed to load the ${name} grammar:`, error);
      }
    }
    if (Prism.languages["shell-session"]) Prism.languages.shell = Prism.languages["shell-session"];
  })();
  return loading;
}

// The grammar's name for a detected language, or plain text when there is none.
export function grammarFor(language: string): string {
  return Prism.languages[language] ? language : "plain";
}

function useGrammarsLoaded(): boolean {
  const [loaded, setLoaded] = useState(false);
  useEffect(() => {
    let live = true;
    void loadExtraGrammars().then(() => live && setLoaded(true));
    return () => { live = false; };
  }, []);
  return loaded;
}

// The page's theme as the theme provider set it on the root element.
function subscribeToTheme(changed: () => void): () => void {
  const observer = new MutationObserver(changed);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ["class"] });
  return () => observer.disconnect();
}
const isDarkPage = () => document.documentElement.classList.contains("dark");

export function CodeHighlight({ code, language, term, wrapped }: CodeHighlightProps) {
  const dark = useSyncExternalStore(subscribeToTheme, isDarkPage);
  const loaded = useGrammarsLoaded();
  return (
    <Highlight prism={Prism} theme={dark ? themes.vsDark : themes.github} code={code} language={grammarFor(language)} key={loaded ? "loaded" : "plain"}>
      {({ className, style, tokens, getLineProps, getTokenProps }) => (
        <pre data-testid="code-highlight" data-language={language} className={`${className} font-mono text-xs ${wrapped ? "whitespace-pre-wrap break-words" : "overflow-x-auto"}`}
          style={{ ...style, background: "transparent" }}>
          {tokens.map((line, lineIndex) => (
            <div key={lineIndex} {...getLineProps({ line })}>
              {line.map((token, tokenIndex) => {
                const { children, ...props } = getTokenProps({ token });
                return <span key={tokenIndex} {...props}><Marked text={String(children)} term={term} /></span>;
              })}
            </div>
          ))}
        </pre>
      )}
    </Highlight>
  );
}
