// @vitest-environment node
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { COMMAND_NAMES } from "./commands";

const TABLES = join(import.meta.dirname, "../../../../src/commands");

// The names in the back end's command tables: `{ "name", form, ... }`,
// `row("name", form, ...)` and `pending("name", ...)` entries.
function backEndCommands(): Set<string> {
  const names = new Set<string>();
  for (const file of readdirSync(TABLES).filter((name) => name.endsWith("_commands.cpp"))) {
    const text = readFileSync(join(TABLES, file), "utf8");
    for (const match of text.matchAll(/(?:pending\(|row\(|\{\s*)"([a-z_]+)",\s*(?:sync|async|Form::)/g)) names.add(match[1]);
  }
  return names;
}

describe("the command map", () => {
  it("names only commands the back end's tables hold", () => {
    const known = backEndCommands();
    expect(known.size).toBeGreaterThan(50);
    expect(COMMAND_NAMES.filter((name) => !known.has(name))).toEqual([]);
  });
});

describe("the record types", () => {
  it("are the ones the back end's field tables give", () => {
    const script = join(import.meta.dirname, "../../scripts/gen_records.mjs");
    expect(() => execFileSync(process.execPath, [script, "--check"], { stdio: "pipe" })).not.toThrow();
  }, 30_000);
});
