import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { checkFolder, checkSource, englishKeys, keyFields } from "../../scripts/check_texts.mjs";

const english = englishKeys();
const KEY_FIELDS = `interface P { label: TextKey<"navbar"> } type Caption = TextKey<"settings2">; interface Q { caption: Caption }`;
const fields = keyFields(new Map([["kit.tsx", KEY_FIELDS]]));
const literalsOf = (code: string) => checkSource("case.tsx", code, english, fields).literals.map((literal) => literal.text);

describe("the text check", () => {
  it("fails on the fixture's hard-coded label and its unknown key", () => {
    const { problems } = checkFolder(join(import.meta.dirname, "../../scripts/fixtures/texts"), {}, english);
    expect(problems.toSorted()).toEqual([
      expect.stringContaining(`the key "No such key in English" is not in the English "settings" table`),
      expect.stringContaining(`the text "Save changes" needs a text key`),
    ]);
  });

  it.each([
    ["JSX text", `<p>Hello there</p>`, ["Hello there"]],
    ["a visible attribute", `<input placeholder="Enter name" className="flex gap-2" />`, ["Enter name"]],
    ["both branches of a choice", `<b title={on ? "Hide Pinned" : "Show Pinned"} />`, ["Hide Pinned", "Show Pinned"]],
    ["a toast title", `showToast({ title: "Backup created", duration: 3000 })`, ["Backup created"]],
    ["a text built in code", "const label = `older then ${amount} ${unit}`;", ["older then"]],
    ["a native question", `askQuestion("Delete it?", "Confirm Delete", "OK", "Cancel")`, ["Delete it?", "Confirm Delete", "Cancel"]],
    ["brand names, symbols and key hints", `<span title="CTRL+L">Corvanta → {"•"} 50%</span>`, []],
    ["a key given to a key-typed prop", `<Item label="Quit" />`, []],
    ["a key-typed prop given a text English lacks", `<Item label="Quit now" />`, ["Quit now"]],
    ["the same text on a page element", `<button label="Quit" />`, ["Quit"]],
    ["a prop typed by a name for a key type", `<><Item caption="Find settings" /><Item caption="Find nothing" /></>`, ["Find nothing"]],
    ["a compared menu entry", `switch (item) { case "Paste Delay": break; }`, []],
    ["a table of keys", `const NAMES: Record<Kind, TextKey<"dashboard">> = { isText: "Plain Text" };`, []],
    ["logs, errors and marked data", `console.error("Failed to save it:"); throw new Error("Bad thing happened"); // text-check: data\nconst n = "Daily Active";`, []],
    ["translated texts", `<p title={t("Copy")}>{t("Paste")}</p>`, []],
  ])("%s", (_, code, expected) => {
    expect(literalsOf(code)).toEqual(expected);
  });

  it.each([
    ["a key of the hook's namespace", `const { t } = useTranslation("navbar"); t("Quit");`, []],
    ["a key of another namespace", `const { t } = useTranslation("navbar"); t("Find settings");`, ["navbar: Find settings"]],
    ["a namespace given with the lookup", `texts.t("Find settings", { ns: "settings2" });`, []],
    ["a plural key by its base", `texts.t("{{count}} Pinned", { ns: "pinned", count: 2 });`, []],
    ["a table of keys with a key English lacks", `const NAMES: Record<Kind, TextKey<"dashboard">> = { isText: "Plain Txt" };`, ["dashboard: Plain Txt"]],
    ["a Text element", `<><Text ns="settings2" k="Find settings" /><Text k="Nope" /></>`, ["common: Nope"]],
  ])("lookups: %s", (_, code, expected) => {
    const { missing } = checkSource("case.tsx", code, english, fields);
    expect(missing.map((entry) => `${entry.namespace}: ${entry.key}`)).toEqual(expected);
  });
});
