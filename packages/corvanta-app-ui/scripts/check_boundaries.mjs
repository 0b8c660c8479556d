// Fails when a feature folder reaches into another feature past its index.ts,
// when two feature folders import each other (through index.ts or not; what
// both need belongs lower, in entities/ or a shared folder, or is passed in),
// or when a lower layer imports a higher one (bridge and i18n at the bottom,
// then state, entities, hooks and components, features, and views, pages and
// app on top). Imports, re-exports, import() and import types count; a test
// may mock another feature's module.
//   node scripts/check_boundaries.mjs [--report] [source folder]
// --report prints the cross-feature figures: imports from one feature folder
// into another (through index.ts or not) and the pairs of folders importing
// each other.
import { existsSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, resolve, sep } from "node:path";
import { parse, sourceFiles, walk } from "./sources.mjs";

const ROOT = join(import.meta.dirname, "..");
const RANK = { bridge: 0, i18n: 0, state: 1, entities: 2, hooks: 3, components: 3, features: 4, views: 5, pages: 5, app: 5 };

// The relative module names a file imports (mocks left out).
export function importedNames(path, code) {
  const names = [];
  walk(parse(path, code), (node) => {
    let source;
    if (/^(?:Import|ExportNamed|ExportAll)Declaration$/.test(node.type)) source = node.source;
    else if (node.type === "ImportExpression") source = node.source;
    else if (node.type === "TSImportType") source = node.argument?.literal ?? node.source;
    if (typeof source?.value === "string" && source.value.startsWith(".")) names.push(source.value);
  });
  return names;
}

function resolveName(from, name) {
  const base = resolve(dirname(from), name);
  const found = [base, `${base}.ts`, `${base}.tsx`, join(base, "index.ts"), join(base, "index.tsx")].find(
    (candidate) => existsSync(candidate) && statSync(candidate).isFile(),
  );
  return found ?? base;
}

// "features/clips/x.ts" -> { layer: "features", feature: "clips", rest: "x.ts" }
function place(srcPath) {
  const [layer, feature, ...rest] = srcPath.split("/");
  return { layer, feature: layer === "features" ? feature : undefined, rest: rest.join("/") };
}

const isTest = (path) => /\.test\.tsx?$|(^|\/)test_[^/]*$|^test\//.test(path);

// Every import between two files under the source folder, as src-relative paths.
export function importsOf(src) {
  return sourceFiles(src).flatMap((path) =>
    importedNames(path, readFileSync(path, "utf8")).map((name) => ({
      from: relative(src, path).split(sep).join("/"),
      to: relative(src, resolveName(path, name)).split(sep).join("/"),
    })),
  );
}

// Why an import breaks a boundary, or undefined.
export function breach({ from, to }) {
  const source = place(from);
  const target = place(to);
  if (source.feature && target.feature && source.feature !== target.feature && !/^index\.tsx?$/.test(target.rest))
    return `reaches past features/${target.feature}/index.ts`;
  const up = RANK[target.layer] > RANK[source.layer];
  if (up && !isTest(from)) return `${source.layer}/ imports the higher ${target.layer}/`;
  return undefined;
}

export function figures(imports) {
  const cross = imports.filter(({ from, to }) => {
    const [a, b] = [place(from).feature, place(to).feature];
    return a && b && a !== b;
  });
  const pairs = new Set(cross.map(({ from, to }) => `${place(from).feature} ${place(to).feature}`));
  const mutual = [...pairs].filter((pair) => pair.split(" ")[0] < pair.split(" ")[1] && pairs.has(pair.split(" ").reverse().join(" ")));
  return { cross: cross.length, crossTests: cross.filter(({ from }) => isTest(from)).length, mutual };
}

// Every breach, then every pair of feature folders importing each other.
export function checkImports(imports) {
  const problems = [];
  for (const entry of imports) {
    const why = breach(entry);
    if (why) problems.push(`${entry.from} -> ${entry.to}: ${why}`);
  }
  for (const pair of figures(imports).mutual) problems.push(`features/${pair.replace(" ", " and features/")} import each other`);
  return [...new Set(problems)];
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const src = resolve(args.find((arg) => !arg.startsWith("--")) ?? join(ROOT, "src"));
  const imports = importsOf(src);
  if (args.includes("--report")) {
    const { cross, crossTests, mutual } = figures(imports);
    console.log(`cross-feature imports: ${cross} (${crossTests} of them in tests)`);
    console.log(`feature folders importing each other: ${mutual.length}${mutual.length ? ` (${mutual.map((pair) => pair.replace(" ", " <-> ")).join(", ")})` : ""}`);
  }
  const problems = checkImports(imports);
  if (problems.length) {
    for (const problem of problems) console.error(problem);
    console.error(`${problems.length} boundary problems: import another feature through its index.ts, move what two features both need below them, and keep lower layers free of higher ones.`);
    process.exit(1);
  }
}
