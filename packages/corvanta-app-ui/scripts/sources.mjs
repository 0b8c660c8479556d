// Reading the page sources, shared by the checks in this folder.
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { parseAst } from "rolldown/parseAst";

// Visits every node under `node` with its parent; a visit returning false
// skips the node's children.
export function walk(node, visit, parent) {
  if (!node || typeof node.type !== "string") return;
  if (visit(node, parent) === false) return;
  for (const value of Object.values(node)) {
    if (Array.isArray(value)) for (const child of value) walk(child, visit, node);
    else if (value && typeof value === "object" && typeof value.type === "string") walk(value, visit, node);
  }
}

export const parse = (path, code) => parseAst(code, { lang: path.endsWith(".tsx") ? "tsx" : "ts" }, path);

// The .ts and .tsx files under a folder, declaration files left out, without
// entering the folders named in `skip`.
export function sourceFiles(folder, skip = []) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) return skip.includes(name) ? [] : sourceFiles(path, skip);
    return /\.tsx?$/.test(name) && !name.endsWith(".d.ts") ? [path] : [];
  });
}
