// The editor's look: tokens carry stable "tok-*" classes (the page and its
// tests can find them), coloured light in the style of GitHub and dark in the
// style of VS Dark, following the page's theme class without a reconfigure.
import { syntaxHighlighting } from "@codemirror/language";
import { EditorView } from "@codemirror/view";
import { tagHighlighter, tags } from "@lezer/highlight";

const tokenClasses = tagHighlighter([
  { tag: tags.keyword, class: "tok-keyword" },
  { tag: [tags.string, tags.special(tags.string), tags.attributeValue], class: "tok-string" },
  { tag: [tags.regexp, tags.escape], class: "tok-regexp" },
  { tag: tags.number, class: "tok-number" },
  { tag: [tags.bool, tags.null, tags.atom], class: "tok-atom" },
  { tag: [tags.comment, tags.meta], class: "tok-comment" },
  { tag: [tags.typeName, tags.className, tags.namespace], class: "tok-type" },
  { tag: [tags.function(tags.variableName), tags.function(tags.propertyName), tags.definition(tags.function(tags.variableName)), tags.macroName], class: "tok-function" },
  { tag: tags.definition(tags.variableName), class: "tok-definition" },
  { tag: tags.propertyName, class: "tok-property" },
  { tag: [tags.tagName, tags.angleBracket], class: "tok-tag" },
  { tag: tags.attributeName, class: "tok-attribute" },
  { tag: [tags.operator, tags.derefOperator], class: "tok-operator" },
  { tag: tags.heading, class: "tok-heading" },
  { tag: tags.emphasis, class: "tok-emphasis" },
  { tag: tags.strong, class: "tok-strong" },
  { tag: [tags.link, tags.url], class: "tok-link" },
  { tag: tags.invalid, class: "tok-invalid" },
]);

const LIGHT: Record<string, string> = {
  keyword: "#cf222e", string: "#0a3069", regexp: "#116329", number: "#0550ae", atom: "#0550ae", comment: "#6e7781",
  type: "#953800", function: "#8250df", definition: "#953800", property: "#0550ae", tag: "#116329", attribute: "#0550ae",
  operator: "#cf222e", heading: "#0550ae", link: "#0a3069", invalid: "#82071e",
};
const DARK: Record<string, string> = {
  keyword: "#569cd6", string: "#ce9178", regexp: "#d16969", number: "#b5cea8", atom: "#569cd6", comment: "#6a9955",
  type: "#4ec9b0", function: "#dcdcaa", definition: "#9cdcfe", property: "#9cdcfe", tag: "#569cd6", attribute: "#9cdcfe",
  operator: "#d4d4d4", heading: "#569cd6", link: "#ce9178", invalid: "#f44747",
};

const colours = (scope: string, palette: Record<string, string>) =>
  Object.fromEntries(Object.entries(palette).map(([name, color]) => [`${scope} .tok-${name}`, { color }]));

const look = EditorView.theme({
  "&": { height: "100%", fontSize: "12px", backgroundColor: "#ffffff", color: "#1f2328", borderRadius: "0.25rem", border: "1px solid #cbd5e1" },
  ".dark &": { backgroundColor: "#1e1e1e", color: "#d4d4d4", borderColor: "#475569" },
  "&.cm-focused": { outline: "2px solid #0ea5e9" },
  ".cm-scroller": { fontFamily: "'Source Code Pro', ui-monospace, monospace", overflow: "auto" },
  ".cm-gutters": { backgroundColor: "#f6f8fa", color: "#8c959f", border: "none" },
  ".dark & .cm-gutters": { backgroundColor: "#1e1e1e", color: "#858585" },
  ".dark & .cm-cursor": { borderLeftColor: "#aeafad" },
  ".dark & .cm-selectionBackground, .dark &.cm-focused .cm-selectionBackground": { backgroundColor: "#264f78" },
  ".dark & .cm-activeLine": { backgroundColor: "#ffffff0a" },
  ".dark & .cm-activeLineGutter": { backgroundColor: "#ffffff0a" },
  ".tok-emphasis": { fontStyle: "italic" },
  ".tok-strong, .tok-heading": { fontWeight: "bold" },
  ".tok-link": { textDecoration: "underline" },
  ...colours("&", LIGHT),
  ...colours(".dark &", DARK),
});

export const editorLook = [look, syntaxHighlighting(tokenClasses)];
