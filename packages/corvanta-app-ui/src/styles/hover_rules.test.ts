// @vitest-environment node
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { compile } from "@tailwindcss/node";
import { describe, expect, it } from "vitest";

const STYLES = import.meta.dirname;
const SOURCES = join(STYLES, "..");

// Every class the screens use that reacts to a hover.
function hoverClasses(): string[] {
  const found = new Set<string>();
  for (const entry of readdirSync(SOURCES, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile() || !/\.tsx?$/.test(entry.name) || /\.test\./.test(entry.name)) continue;
    const text = readFileSync(join(entry.parentPath, entry.name), "utf8");
    for (const [name] of text.matchAll(/[\w\-[\]&:>/.%]*hover[\w\-[\]&:>/.%]*/g)) if (name.includes(":")) found.add(name);
  }
  return [...found];
}

// The :is() and :where() groups of the style sheet that hold a hover.
function hoversInGroups(css: string): string[] {
  const out: string[] = [];
  for (const match of css.matchAll(/:(is|where)\(/g)) {
    let depth = 0;
    let end = match.index;
    for (; end < css.length; end++) {
      if (css[end] === "(") depth++;
      else if (css[end] === ")" && --depth === 0) break;
    }
    const group = css.slice(match.index, end + 1);
    if (group.includes(":hover")) out.push(group);
  }
  return out;
}

describe("hover rules", () => {
  // A hover inside :is() or :where() makes the web view restyle the whole
  // page on every hover change; with hundreds of clip cards each pointer
  // move then costs tens of milliseconds.
  it("keep the hover out of :is() and :where()", async () => {
    const compiler = await compile(readFileSync(join(STYLES, "app.css"), "utf8"), { base: STYLES, onDependency: () => {} });
    const classes = hoverClasses();
    const css = compiler.build(classes);
    expect(classes).toEqual(expect.arrayContaining(["group-hover:flex"]));
    expect(css).toContain(".group:hover .group-hover\\:flex");
    expect(hoversInGroups(css)).toEqual([]);
  }, 30_000);
});
