// package.json's "sideEffects" names the modules that do something when they
// load; the build drops what any other module does at its top level (so an
// index.ts costs a page nothing for what it never uses). This check fails
// when a module runs a top-level statement but is not named there, since
// that statement would silently vanish from the build.
//   node scripts/check_side_effects.mjs
import { readFileSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { parse, sourceFiles } from "./sources.mjs";

const ROOT = join(import.meta.dirname, "..");
const isTest = (path) => /\.test\.tsx?$|\.bench\.ts$|(^|\/)test\//.test(path);

// Whether a module's top level does more than declare, import and export.
export function runsOnLoad(path, code) {
  return parse(path, code).body.some((node) => !/Declaration$|^TSModuleDeclaration$|^EmptyStatement$/.test(node.type));
}

// The package-relative module paths that run on load but are not named.
export function unnamedEffects(modules, named) {
  const listed = new Set(named.map((entry) => entry.replace(/^\.\//, "")));
  return modules.filter(({ path, code }) => !isTest(path) && runsOnLoad(path, code) && !listed.has(path)).map(({ path }) => path);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const named = JSON.parse(readFileSync(join(ROOT, "package.json"), "utf8")).sideEffects ?? [];
  const modules = sourceFiles(join(ROOT, "src")).map((file) => ({ path: relative(ROOT, file).split(sep).join("/"), code: readFileSync(file, "utf8") }));
  const unnamed = unnamedEffects(modules, named);
  for (const path of unnamed) console.error(`${path}: runs statements when it loads; name it in package.json's "sideEffects" or the build drops them`);
  if (unnamed.length) process.exit(1);
}
