// @vitest-environment node
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";

const BRIDGE = import.meta.dirname;
const TOOL = join(BRIDGE, "../../../../build/test/tests/invoke/corvanta-invoke");

// The back end's own check (the invoke.page_map test) runs in every build;
// this one tells a front-end run that the copies here are behind.
describe("the command map and record types", () => {
  it.skipIf(!existsSync(TOOL))("are what the back end's command and field tables give", () => {
    const folder = mkdtempSync(join(tmpdir(), "page-map-"));
    try {
      execFileSync(TOOL, ["--page-map", folder], { stdio: "pipe" });
      for (const name of ["page_map.generated.ts", "records.generated.ts"]) {
        expect({ name, text: readFileSync(join(BRIDGE, name), "utf8") }).toEqual({ name, text: readFileSync(join(folder, name), "utf8") });
      }
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }, 30_000);
});
