import { describe, expect, it } from "vitest";
import { runsOnLoad, unnamedEffects } from "../scripts/check_side_effects.mjs";

describe("modules that run statements when they load", () => {
  it.each([
    ["import { a } from \"./a\";\nexport const b = a(1);\nexport function c() { a(2); }\ndeclare module \"./a\" { interface A { x: 1 } }", false],
    ["export { a } from \"./a\";\nexport * from \"./b\";\nexport type T = string;\ninterface I { x: 1 }", false],
    ["import { slot } from \"./s\";\nslot.fill(1);", true],
    ["if (location.pathname) history.replaceState(null, \"\", \"/\");", true],
    ["import \"./style.css\";", false],
  ])("%s runs on load: %s", (code, runs) => {
    expect(runsOnLoad("x.tsx", code)).toBe(runs);
  });

  it("names the ones package.json leaves out, tests aside", () => {
    const effect = "start();";
    const modules = [
      { path: "src/pages/page.tsx", code: effect },
      { path: "src/features/a/register.tsx", code: effect },
      { path: "src/features/a/a.test.tsx", code: effect },
      { path: "src/features/a/plain.ts", code: "export const a = 1;" },
    ];
    expect(unnamedEffects(modules, ["*.css", "./src/pages/page.tsx"])).toEqual(["src/features/a/register.tsx"]);
  });
});
