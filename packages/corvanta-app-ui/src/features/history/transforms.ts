// The special copy and paste transforms: pure text functions, and the
// converter ones that ask the back end.
import DOMPurify from "dompurify";
import { ALL_TRANSFORMS } from "./catalogue";
import { plainText } from "../../i18n/plain_text";

export type Transform = (text: string) => string | Promise<string>;

const LINE_BREAK = /\r\n|\n|\r/;
const lines = (text: string) => text.split(LINE_BREAK);

function camelLike(text: string, upperFirst: boolean): string {
  const words = text.replace(/[^a-zA-Z0-9]+/g, " ").trim();
  const cased = words.replace(/(?:^\w|[A-Z]|\b\w)/g, (letter, index: number) =>
    index === 0 ? (upperFirst ? letter.toUpperCase() : letter.toLowerCase()) : letter.toUpperCase());
  return cased.replace(/\s+/g, "");
}

function joined(text: string, separator: string): string {
  const split = text.replace(/([a-z0-9])([A-Z])/g, `$1${separator}$2`)
    .replace(/[^a-zA-Z0-9]+/g, separator).toLowerCase();
  const edge = new RegExp(`^\\${separator}|\\${separator}$`, "g");
  return split.replace(edge, "");
}

function jsonStringify(text: string): string {
  try {
    return JSON.stringify(JSON.parse(text), null, 2);
  } catch {
    return JSON.stringify(text);
  }
}

function base64Encode(text: string): string {
  try {
    const bytes = new TextEncoder().encode(text);
    let binary = "";
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return btoa(binary);
  } catch (error) {
    console.error("Base64 encode error:", error);
    return text;
  }
}

function base64Decode(text: string): string {
  try {
    const binary = atob(text);
    const bytes = Uint8Array.from(binary, (char) => char.charCodeAt(0));
    return new TextDecoder("utf-8").decode(bytes);
  } catch (error) {
    console.error("Base64 decode error:", error);
    return text;
  }
}

function urlEncode(text: string): string {
  // encodeURIComponent keeps exactly letters, digits and - _ . ! ~ * ' ( ).
  return encodeURIComponent(text);
}

function urlDecode(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch (error) {
    console.error("URL decode error:", error);
    return text;
  }
}

const HTML_ESCAPES: Record<string, string> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#039;" };

// Sanitised first, then parsed inert: no script runs and no resource loads.
function htmlDecode(text: string): string {
  const clean = DOMPurify.sanitize(text, { USE_PROFILES: { html: true } });
  const doc = new DOMParser().parseFromString(clean, "text/html");
  return doc.body.textContent ?? "";
}

function wrap(line: string, width: number): string[] {
  const out: string[] = [];
  let current = "";
  for (const word of line.split(/\s+/).filter(Boolean)) {
    if (current && current.length + 1 + word.length > width) {
      out.push(current);
      current = word;
    } else current = current ? `${current} ${word}` : word;
  }
  if (current) out.push(current);
  return out;
}

const BLOCKS = new Set(["P", "DIV", "BR", "LI", "TR", "H1", "H2", "H3", "H4", "H5", "H6", "UL", "OL", "TABLE", "PRE", "BLOCKQUOTE", "SECTION", "ARTICLE"]);

function htmlToPlainText(text: string): string {
  const doc = new DOMParser().parseFromString(DOMPurify.sanitize(text, { USE_PROFILES: { html: true } }), "text/html");
  const paragraphs: string[] = [];
  let current = "";
  const walk = (node: Node) => {
    if (node.nodeType === Node.TEXT_NODE) current += node.textContent ?? "";
    const block = node.nodeType === Node.ELEMENT_NODE && BLOCKS.has((node as Element).tagName);
    if (block) { paragraphs.push(current); current = ""; }
    node.childNodes.forEach(walk);
    if (block) { paragraphs.push(current); current = ""; }
  };
  walk(doc.body);
  paragraphs.push(current);
  const wrapped = paragraphs.map((paragraph) => wrap(paragraph, 130).join("\n")).join("\n");
  return wrapped.replace(/\n{3,}/g, "\n\n").trim();
}

// Grapheme clusters, so surrogate pairs and joined emoji stay whole.
export function reverseText(text: string): string {
  const segmenter = new Intl.Segmenter(undefined, { granularity: "grapheme" });
  return Array.from(segmenter.segment(text), (part) => part.segment).toReversed().join("");
}

export const PAGE_TRANSFORMS: Record<string, Transform> = {
  upperCase: (text) => text.toUpperCase(),
  lowerCase: (text) => text.toLowerCase(),
  titleCase: (text) => text.replace(/\b\w/g, (char) => char.toUpperCase()),
  sentenceCase: (text) => text.charAt(0).toUpperCase() + text.slice(1).toLowerCase(),
  invertCase: (text) => text.replace(/[a-zA-Z]/g, (char) => (char === char.toUpperCase() ? char.toLowerCase() : char.toUpperCase())),
  camelCase: (text) => camelLike(text, false),
  snakeCase: (text) => joined(text, "_"),
  kebabCase: (text) => joined(text, "-"),
  pascalCase: (text) => camelLike(text, true),
  jsonStringify,
  trimWhiteSpace: (text) => text.trim(),
  removeLineFeeds: (text) => text.replace(/\r\n|\n|\r/g, " ").replace(/\s+/g, " ").trim(),
  addOneLineFeed: (text) => `${text}\n`,
  addTwoLineFeeds: (text) => `${text}\n\n`,
  removeExtraSpaces: (text) => text.replace(/\s+/g, " "),
  sortLinesAlphabetically: (text) => lines(text).toSorted((a, b) => a.localeCompare(b)).join("\n"),
  removeDuplicateLines: (text) => [...new Set(lines(text))].join("\n"),
  addLineNumbers: (text) => lines(text).map((line, index) => `${index + 1}. ${line}`).join("\n"),
  base64Encode,
  base64Decode,
  urlEncode,
  urlDecode,
  htmlEncode: (text) => text.replace(/[&<>"']/g, (char) => HTML_ESCAPES[char]),
  htmlDecode,
  reverseText,
  addCurrentDateTime: (text) => `${text}\n${new Date().toLocaleString(globalThis.document?.documentElement.lang || undefined)}`,
  countCharacters: (text) => plainText("specialCopyPaste", "Character count: {{count}}", { count: text.length }),
  countWords: (text) => plainText("specialCopyPaste", "Word count: {{count}}", { count: text.trim().split(/\s+/).filter(Boolean).length }),
  countLines: (text) => plainText("specialCopyPaste", "Line count: {{count}}", { count: lines(text).length }),
  countSentences: (text) => plainText("specialCopyPaste", "Sentence count: {{count}}", { count: text.split(/[.!?]+/).filter((piece) => piece.trim() !== "").length }),
  htmlToPlainText,
};

export type Converter = (text: string, conversionType: string) => Promise<string>;

export async function runTransform(id: string, text: string, convert: Converter): Promise<string> {
  const entry = ALL_TRANSFORMS.find((transform) => transform.id === id);
  if (!entry) throw new Error(`Transform not found: ${id}`);
  try {
    if (entry.conversionType) return await convert(text, entry.conversionType);
    return await PAGE_TRANSFORMS[id](text);
  } catch (error) {
    console.error(`Transform failed for ${id}:`, error);
    throw error;
  }
}
