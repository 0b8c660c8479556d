// Fails when a text the user sees is an English literal instead of a text
// key, and when a looked-up key is missing from the English tables (the
// lookup would show the raw key, and no language could translate it).
//   node scripts/check_texts.mjs [--list] [source folder]
// Literals still waiting for their key are listed per file in
// text_literals_waiting.json; that list only shrinks: a listed literal that
// is gone is reported too, so its entry is removed with it.
import { readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { basename, join, relative } from "node:path";
import { parse, sourceFiles, walk } from "./sources.mjs";

const ROOT = join(import.meta.dirname, "..");
const LETTER = /\p{L}/u;

// Brand names, format and key names, symbols: the same in every language.
const ALLOWED = new Set([
  "Corvanta", "Corvanta Quick Paste", "JSON", "CSV", "HTML", "XML", "YAML", "TOML", "Markdown", "URL", "ID", "UTF-8",
  "PNG", "JPG", "GIF", "SVG", "GitHub", "Esc", "Enter", "Tab", "Ctrl", "Alt", "Shift", "Cmd", "Win", "Fn", "AM", "PM",
]);
// Key hints such as "CTRL+L" or "⌘+K", single letters and units after a number.
const ALLOWED_PATTERN = /^(?:(?:CTRL|ALT|SHIFT|CMD|META|WIN|Ctrl|Alt|Shift|Cmd|Meta|Win|⌘|⌥|⇧)\+)+\S+$|^\p{L}$|^\d+\s?(?:px|ms|s|%|KB|MB|GB)$/u;

// Attributes and properties whose text is shown or read aloud.
const VISIBLE_NAME = /^(?:title|placeholder|alt|label|tooltip|description|heading|message|text|hint|caption|ariaLabel|aria-(?:label|description|roledescription|valuetext|placeholder))$|[a-z](?:Label|Title|Text|Placeholder|Tooltip|Description|Message|Hint|Caption)$/;
// Calls whose string arguments are shown in a native dialog.
const VISIBLE_CALLS = new Set(["askQuestion", "showMessage", "confirm", "alert"]);
// State setters that hold a message for the screen.
const MESSAGE_SETTER = /^set\w*(?:Error|Message|Hint|Notice|Warning|Status)$/;
// Calls whose texts never reach the user.
const SILENT_CALLS = /^(?:console\.\w+|Error|TypeError|RangeError|logFailure|logged|track\w*|\w+\.emit|bench|describe|it|test)$/;
// Visible-looking names that only reach the console.
const LOG_NAMES = new Set(["errorText"]);
const LOOKUP_OBJECTS = new Set(["texts", "i18n", "i18next"]);
const PLURAL = /_(?:zero|one|two|few|many|other)$/;

const stringOf = (node) => (node?.type === "Literal" && typeof node.value === "string" ? node.value : undefined);
const calleeName = (callee) =>
  callee?.type === "Identifier" ? callee.name
  : callee?.type === "MemberExpression" && !callee.computed ? `${callee.object.type === "Identifier" ? callee.object.name : "?"}.${callee.property.name}`
  : undefined;

// The English keys of every namespace: "parent:::child", plural forms also
// under their base key.
export function englishKeys(folder = join(ROOT, "src/i18n/locales/en")) {
  const keys = new Map();
  const files = [...readdirSync(folder), ...readdirSync(join(folder, "screens")).map((name) => `screens/${name}`)];
  for (const name of files.filter((file) => file.endsWith(".ts") && !file.endsWith("index.ts"))) {
    const namespace = name.replace(/^screens\//, "").replace(/\.ts$/, "");
    const program = parse(name, readFileSync(join(folder, name), "utf8"));
    const table = program.body.find((statement) => statement.type === "ExportDefaultDeclaration")?.declaration;
    const found = new Set();
    const collect = (object, prefix) => {
      for (const property of object.properties ?? []) {
        const key = property.key.type === "Identifier" ? property.key.name : String(property.key.value);
        if (property.value.type === "ObjectExpression") collect(property.value, `${prefix}${key}:::`);
        else {
          found.add(prefix + key);
          found.add(prefix + key.replace(PLURAL, ""));
        }
      }
    };
    if (table?.type === "ObjectExpression") collect(table, "");
    keys.set(namespace, found);
  }
  return keys;
}

function isAllowed(text) {
  const trimmed = text.replace(/\s+/g, " ").trim();
  if (!LETTER.test(trimmed) || ALLOWED.has(trimmed) || ALLOWED_PATTERN.test(trimmed)) return true;
  return trimmed.split(" ").every((word) => !LETTER.test(word) || ALLOWED.has(word) || ALLOWED_PATTERN.test(word));
}

// The literal texts an expression can evaluate to, without entering calls.
function shownLiterals(node, out = []) {
  if (!node) return out;
  switch (node.type) {
    case "Literal":
      if (typeof node.value === "string") out.push(node.value);
      break;
    case "TemplateLiteral":
      out.push(node.quasis.map((quasi) => quasi.value.cooked ?? "").join(" "));
      break;
    case "ConditionalExpression":
      shownLiterals(node.consequent, out);
      shownLiterals(node.alternate, out);
      break;
    case "LogicalExpression":
      shownLiterals(node.left, out);
      shownLiterals(node.right, out);
      break;
    case "BinaryExpression":
      if (node.operator === "+") {
        shownLiterals(node.left, out);
        shownLiterals(node.right, out);
      }
      break;
    case "JSXExpressionContainer":
    case "ParenthesizedExpression":
    case "TSAsExpression":
    case "TSSatisfiesExpression":
      shownLiterals(node.expression, out);
      break;
    default:
  }
  return out;
}

// A property value counts as a visible text when it reads like one: a
// window label or a setting name ("main", "isPinned") is data.
const readsLikeText = (text) => readsLikeProse(text) || /^\p{Lu}\p{Ll}/u.test(text.trim());

// A text built in code reads like prose: words of letters, not class names,
// paths or identifiers.
function readsLikeProse(text) {
  // Numbers count neither way ("Maximum 10 digits").
  const words = text.trim().split(/\s+/).filter((word) => word && !/^\d+[.,:]?$/.test(word));
  const plain = words.filter((word) => /^[\p{L}][\p{Ll}'’]*[.,!?:;…]*$/u.test(word));
  return plain.length >= 2 && plain.length * 10 >= words.length * 7 && /^[\p{L}]/u.test(words[0] ?? "");
}

function lookupNamespace(options, fallback) {
  const property = options?.type === "ObjectExpression" && options.properties.find((p) => p.key?.name === "ns" || p.key?.value === "ns");
  return stringOf(property?.value) ?? fallback;
}

// The key type itself, before any alias of it is known.
const KEY_TYPE = new Map([["TextKey", undefined]]);

// The namespace a key type names: its parameter, or the one its alias stands for.
const keyNamespace = (type, aliases) =>
  type.typeName.name === "TextKey" ? stringOf(type.typeArguments?.params[0]?.literal) : aliases.get(type.typeName.name);

// Props and fields typed as text keys (`label: TextKey<"navbar">`), by name,
// with their namespaces: a literal given to one of them is a key, which the
// type check holds to the English table.
export function keyFields(sources) {
  const fields = new Map();
  const programs = [...sources].map(([path, code]) => parse(path, code));
  // Names given to a key type ("type Label = TextKey<"menus">") stand for it.
  const aliases = new Map(KEY_TYPE);
  for (const program of programs) {
    walk(program, (node) => {
      const type = node.type === "TSTypeAliasDeclaration" ? node.typeAnnotation : undefined;
      if (type?.type === "TSTypeReference" && type.typeName?.name === "TextKey") aliases.set(node.id.name, keyNamespace(type, aliases));
    });
  }
  for (const program of programs) {
    walk(program, (node) => {
      if (node.type !== "TSPropertySignature" || !node.typeAnnotation) return;
      walk(node.typeAnnotation, (type) => {
        if (type.type !== "TSTypeReference" || !aliases.has(type.typeName?.name)) return;
        // A namespace given by a type parameter may be any.
        const namespace = keyNamespace(type, aliases) ?? "*";
        const name = node.key.name ?? node.key.value;
        if (name) fields.set(name, new Set([...(fields.get(name) ?? []), namespace]));
      });
    });
  }
  fields.aliases = aliases;
  return fields;
}

// The namespace of a table declared as holding keys ("Record<Kind, TextKey<"dashboard">>").
function keyTableNamespace(annotation, aliases) {
  const type = annotation?.typeAnnotation;
  if (type?.type !== "TSTypeReference" || type.typeName?.name !== "Record") return undefined;
  const value = type.typeArguments?.params[1];
  if (value?.type !== "TSTypeReference" || !aliases.has(value.typeName?.name)) return undefined;
  return keyNamespace(value, aliases);
}

// The problems of one source file: visible literals and keys missing from English.
export function checkSource(path, code, english, fields = new Map()) {
  const literals = [];
  const missing = [];
  const program = parse(path, code);
  const isKeyOf = (name, text) => [...(fields.get(name) ?? [])].some((namespace) =>
    namespace === "*" ? [...english.values()].some((keys) => keys.has(text)) : english.get(namespace)?.has(text));
  const lineOf = (offset) => code.slice(0, offset).split("\n").length;
  const lines = code.split("\n");
  // "// text-check: data" on a literal's line or the line above marks words that are never shown.
  const isMarkedData = (line) => [lines[line - 1], lines[line - 2]].some((source) => source?.includes("text-check: data"));
  const note = (text, node) => {
    if (!isAllowed(text) && !isMarkedData(lineOf(node.start))) literals.push({ text: text.replace(/\s+/g, " ").trim(), line: lineOf(node.start) });
  };
  const checkKey = (key, namespace, node) => {
    if (key === undefined) return;
    if (!english.get(namespace)?.has(key)) missing.push({ key, namespace, line: lineOf(node.start) });
  };
  // Names bound to a lookup function, with their namespace.
  const lookups = new Map();

  // Inside an attribute only lookups count: its literals were judged with the attribute.
  let inAttribute = 0;
  const visit = (node, parent) => {
    if (node.type === "CallExpression" && SILENT_CALLS.test(calleeName(node.callee) ?? "")) return false;
    if (node.type === "NewExpression" && /Error$/.test(calleeName(node.callee) ?? "")) return false;
    if (node.type === "ImportDeclaration" || node.type === "TSLiteralType" || node.type === "TSTypeAnnotation") return false;

    if (node.type === "VariableDeclarator" && node.init) {
      const init = node.init;
      // A table of keys: its texts are keys of the English table, not literals.
      const table = keyTableNamespace(node.id.typeAnnotation, fields.aliases ?? KEY_TYPE);
      if (table && init.type === "ObjectExpression") {
        for (const property of init.properties) if (property.value?.type === "Literal") checkKey(stringOf(property.value), table, property.value);
        return false;
      }
      if (init.type === "CallExpression" && calleeName(init.callee) === "useTranslation") {
        const argument = init.arguments[0];
        const namespace = stringOf(argument) ?? stringOf(argument?.elements?.[0]) ?? "common";
        for (const property of node.id.properties ?? []) if (property.key?.name === "t") lookups.set(property.value?.name ?? "t", namespace);
      }
      if (node.id.type === "Identifier" && /^(?:Arrow)?FunctionExpression$/.test(init.type)) {
        let namespace;
        walk(init.body, (inner) => {
          if (inner.type === "CallExpression" && LOOKUP_OBJECTS.has(calleeName(inner.callee)?.split(".")[0]) && calleeName(inner.callee)?.endsWith(".t"))
            namespace = lookupNamespace(inner.arguments[1], "common");
        });
        if (namespace) lookups.set(node.id.name, namespace);
      }
    }

    if (node.type === "CallExpression") {
      const name = calleeName(node.callee);
      const [first, second] = node.arguments;
      if (name === "plainText") checkKey(stringOf(second), stringOf(first) ?? "common", node);
      else if (name && lookups.has(name)) checkKey(stringOf(first), lookupNamespace(second, lookups.get(name)), node);
      else if (name?.endsWith(".t") && LOOKUP_OBJECTS.has(name.split(".")[0])) checkKey(stringOf(first), lookupNamespace(second, "common"), node);
      else if (VISIBLE_CALLS.has(name?.split(".").at(-1)))
        for (const argument of node.arguments) for (const text of shownLiterals(argument)) if (readsLikeText(text)) note(text, argument);
      else if (name && MESSAGE_SETTER.test(name)) for (const text of shownLiterals(first)) note(text, node);
    }

    if (node.type === "JSXText") note(node.value, node);
    if (node.type === "JSXExpressionContainer" && (parent?.type === "JSXElement" || parent?.type === "JSXFragment"))
      for (const text of shownLiterals(node.expression)) note(text, node);

    if (node.type === "JSXAttribute") {
      const name = node.name.type === "JSXIdentifier" ? node.name.name : "";
      const element = parent?.name?.name;
      if (element === "Text" && name === "k") {
        const namespace = stringOf(parent.attributes.find((attribute) => attribute.name?.name === "ns")?.value) ?? "common";
        checkKey(stringOf(node.value), namespace, node);
      }
      // A page element shows its attribute as it is; a component's prop may be a key.
      const intrinsic = /^[a-z]/.test(element ?? "");
      if (VISIBLE_NAME.test(name) || fields.has(name))
        for (const text of shownLiterals(node.value)) if (intrinsic || !isKeyOf(name, text)) note(text, node);
      inAttribute++;
      walk(node.value, visit, node);
      inAttribute--;
      return false;
    }

    // Any other literal that reads like a sentence is a text built in code.
    if ((node.type === "Literal" && typeof node.value === "string") || node.type === "TemplateLiteral") {
      const text = shownLiterals(node)[0] ?? "";
      const isKey = [...english.values()].some((keys) => keys.has(text));
      // Arguments go to a lookup, a log or a visible call, which are judged above.
      const isArgument = (parent?.type === "CallExpression" || parent?.type === "NewExpression") && parent.callee !== node;
      // Compared, thrown or a key of data: a "case" label is compared too.
      const isData = parent?.type === "Property" || parent?.type === "ThrowStatement" || parent?.type === "SwitchCase" || (parent?.type === "BinaryExpression" && parent.operator !== "+");
      if (readsLikeProse(text) && !isKey && !isArgument && !isData && inAttribute === 0)
        note(text, node);
      return false;
    }

    const named = node.type === "Property" && !node.computed ? (node.key?.name ?? node.key?.value ?? "") : "";
    const property = LOG_NAMES.has(named) ? "" : named;
    if (property && (VISIBLE_NAME.test(property) || fields.has(property)))
      for (const text of shownLiterals(node.value)) if (readsLikeText(text) && !isKeyOf(property, text)) note(text, node);
  };
  walk(program, visit);
  return { literals, missing };
}

// The sources a user may see texts of: no tests, benchmarks or languages.
const pageSources = (folder) =>
  sourceFiles(folder, ["locales", "test"]).filter((path) => !/\.(test|bench|d)\.tsx?$|^test_/.test(basename(path)));

export function readWaiting(path = join(ROOT, "scripts/text_literals_waiting.json")) {
  try {
    return JSON.parse(readFileSync(path, "utf8"));
  } catch {
    return {};
  }
}

// Every problem of a source folder, given the literals still waiting.
export function checkFolder(folder, waiting = {}, english = englishKeys()) {
  const problems = [];
  let found = 0;
  const sources = new Map(pageSources(folder).map((path) => [path, readFileSync(path, "utf8")]));
  const fields = keyFields(sources);
  for (const [path, code] of sources) {
    const name = relative(ROOT, path);
    const { literals, missing } = checkSource(path, code, english, fields);
    found += literals.length;
    const listed = new Set(waiting[name] ?? []);
    const seen = new Set();
    for (const { text, line } of literals) {
      seen.add(text);
      if (!listed.has(text)) problems.push(`${name}:${line}: the text "${text}" needs a text key`);
    }
    for (const text of listed) if (!seen.has(text)) problems.push(`${name}: "${text}" no longer appears: remove it from text_literals_waiting.json`);
    for (const { key, namespace, line } of missing) problems.push(`${name}:${line}: the key "${key}" is not in the English "${namespace}" table`);
  }
  for (const name of Object.keys(waiting)) if (!statSync(join(ROOT, name), { throwIfNoEntry: false })) problems.push(`${name}: gone: remove it from text_literals_waiting.json`);
  return { problems, found };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const folder = args.find((arg) => !arg.startsWith("--")) ?? join(ROOT, "src");
  const waiting = args.includes("--all") ? {} : readWaiting();
  if (args.includes("--write-waiting") || args.includes("--prune")) {
    // --prune drops the entries that no longer appear; --write-waiting lists
    // every literal found, for starting the list, never for growing it.
    const english = englishKeys();
    const sources = new Map(pageSources(folder).map((path) => [path, readFileSync(path, "utf8")]));
    const fields = keyFields(sources);
    const list = {};
    for (const [path, code] of sources) {
      const name = relative(ROOT, path);
      const keep = (text) => !args.includes("--prune") || (waiting[name] ?? []).includes(text);
      const texts = [...new Set(checkSource(path, code, english, fields).literals.map((literal) => literal.text))].filter(keep);
      if (texts.length) list[name] = texts.sort();
    }
    writeFileSync(join(ROOT, "scripts/text_literals_waiting.json"), `${JSON.stringify(list, null, 1)}\n`);
  }
  const { problems, found } = checkFolder(folder, waiting);
  for (const problem of problems) console.error(problem);
  console.log(`${found} visible literals without a text key, ${problems.length} problems`);
  process.exit(problems.length === 0 ? 0 : 1);
}
