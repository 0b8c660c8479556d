// WebKit keeps resuming a module suspended at a top-level await after its
// window was destroyed, in a loop that never yields: every window of the web
// process stops answering. So no page module may await at its top level.
import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { parseAst } from "vite";
import { describe, expect, it } from "vitest";

type Node = { type?: string; await?: boolean; kind?: string; [key: string]: unknown };

const FUNCTIONS = new Set(["FunctionDeclaration", "FunctionExpression", "ArrowFunctionExpression"]);

function awaitsHere(node: Node): boolean {
  return node.type === "AwaitExpression" || (node.type === "ForOfStatement" && node.await === true)
    || (node.type === "VariableDeclaration" && node.kind === "await using");
}

// Whether the module awaits outside every function.
function hasTopLevelAwait(source: string, lang: "ts" | "tsx"): boolean {
  const visit = (value: unknown): boolean => {
    if (Array.isArray(value)) return value.some(visit);
    if (!value || typeof value !== "object") return false;
    const node = value as Node;
    if (FUNCTIONS.has(node.type ?? "")) return false;
    return awaitsHere(node) || Object.values(node).some(visit);
  };
  return visit(parseAst(source, { lang, sourceType: "module" }).body);
}

function sourceModules(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return sourceModules(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) && !entry.name.endsWith(".d.ts") ? [path] : [];
  });
}

describe("top-level await", () => {
  it.each([
    ["await start();", true],
    ["const [routes] = await Promise.all([load()]);", true],
    ["if (prepared) { await opened; }", true],
    ["for await (const part of parts) use(part);", true],
    ["async function start() { await load(); }", false],
    ["const start = async () => { for await (const part of parts) use(part); };", false],
    ["class Page { async start() { await load(); } }", false],
    ["void import('./later').then((module) => module.start());", false],
  ])("%s -> %s", (source, expected) => {
    expect(hasTopLevelAwait(source, "ts")).toBe(expected);
  });

  it("is used by no module of the pages", () => {
    const root = join(__dirname, "..");
    const offenders = sourceModules(root)
      .filter((path) => hasTopLevelAwait(readFileSync(path, "utf8"), path.endsWith(".tsx") ? "tsx" : "ts"))
      .map((path) => relative(root, path));
    expect(offenders).toEqual([]);
  });
});
