import { describe, expect, it } from "vitest";
import { breach, checkImports, figures, importedNames } from "../scripts/check_boundaries.mjs";

describe("feature and layer boundaries", () => {
  it.each([
    ["features/menu/EntryRow.tsx", "features/clips/index.ts", undefined],
    ["features/menu/EntryRow.tsx", "features/clips/ClipCard.tsx", "reaches past features/clips/index.ts"],
    ["features/menu/EntryRow.tsx", "features/menu/tree.ts", undefined],
    ["features/menu/EntryRow.tsx", "entities/clips/store.ts", undefined],
    ["features/search/search_rules.test.ts", "features/menu/tree.ts", "reaches past features/menu/index.ts"],
    ["entities/history/store.ts", "features/history/keys.ts", "entities/ imports the higher features/"],
    ["state/language.ts", "app/startup.ts", "state/ imports the higher app/"],
    ["state/return_route.test.tsx", "features/settings/SettingsLayout.tsx", undefined],
    ["app/startup.ts", "features/history/capture.ts", undefined],
    ["bridge/index.ts", "i18n/Text.tsx", undefined],
  ])("%s -> %s", (from, to, why) => {
    expect(breach({ from, to })).toBe(why);
  });

  it("reads imports, re-exports, import() and import types, not mocks", () => {
    const code = `import { a } from "./a";
      export { b } from "../b";
      export * from "./c";
      type D = import("./d").D;
      const e = () => import("./e");
      vi.mock("../mocked");
      import { useState } from "react";`;
    expect(importedNames("x.ts", code)).toEqual(["./a", "../b", "./c", "./d", "./e"]);
  });

  it("counts the imports between features and the folders that import each other", () => {
    const imports = [
      { from: "features/a/x.ts", to: "features/b/index.ts" },
      { from: "features/b/y.test.ts", to: "features/a/x.ts" },
      { from: "features/a/x.ts", to: "features/c/index.ts" },
      { from: "features/a/x.ts", to: "features/a/z.ts" },
      { from: "views/v.tsx", to: "features/b/index.ts" },
    ];
    expect(figures(imports)).toEqual({ cross: 3, crossTests: 1, mutual: ["a b"] });
  });

  it("refuses a reach past index.ts, a higher layer and two features importing each other, once each", () => {
    const imports = [
      { from: "features/a/x.ts", to: "features/b/index.ts" },
      { from: "features/b/y.ts", to: "features/a/index.ts" },
      { from: "features/a/x.ts", to: "features/c/z.ts" },
      { from: "features/a/w.ts", to: "features/c/z.ts" },
      { from: "features/a/w.ts", to: "features/c/z.ts" },
      { from: "state/s.ts", to: "views/v.tsx" },
      { from: "features/c/z.ts", to: "entities/e.ts" },
    ];
    expect(checkImports(imports)).toEqual([
      "features/a/x.ts -> features/c/z.ts: reaches past features/c/index.ts",
      "features/a/w.ts -> features/c/z.ts: reaches past features/c/index.ts",
      "state/s.ts -> views/v.tsx: state/ imports the higher views/",
      "features/a and features/b import each other",
    ]);
    expect(checkImports(imports.slice(0, 1))).toEqual([]);
  });
});
