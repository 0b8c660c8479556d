import { beforeAll, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../i18n/service";
import { SPECIAL_PASTE_CATEGORIES, SPECIAL_PASTE_OPERATIONS } from "../../state/settings/keys";
import { ALL_TRANSFORMS, conversionErrorText, specialMenu } from "./catalogue";
import { PAGE_TRANSFORMS, runTransform } from "./transforms";

const noConverter = () => Promise.reject(new Error("unused"));
const run = (id: string, text: string) => runTransform(id, text, noConverter);

describe("the transforms", () => {
  beforeAll(() => startTextService("en"));
  it.each([
    ["upperCase", "hello world", "HELLO WORLD"],
    ["upperCase", "straße", "STRASSE"],
    ["lowerCase", "ÀB", "àb"],
    ["titleCase", "hello world", "Hello World"],
    ["titleCase", "hello-wORLD", "Hello-WORLD"],
    ["sentenceCase", "hELLO World", "Hello world"],
    ["invertCase", "Hello é", "hELLO é"],
    ["camelCase", "hello world", "helloWorld"],
    ["camelCase", "  Hello__big  world ", "helloBigWorld"],
    ["pascalCase", "hello world", "HelloWorld"],
    ["snakeCase", "hello world", "hello_world"],
    ["snakeCase", "myVariableName", "my_variable_name"],
    ["snakeCase", "ABCDef", "abcdef"],
    ["snakeCase", "_a b_", "a_b"],
    ["kebabCase", "hello world", "hello-world"],
    ["jsonStringify", "abc", "\"abc\""],
    ["jsonStringify", "{\"a\":1}", "{\n  \"a\": 1\n}"],
    ["trimWhiteSpace", "  a b \n", "a b"],
    ["removeLineFeeds", " a\r\nb\n\nc ", "a b c"],
    ["addOneLineFeed", "a", "a\n"],
    ["addTwoLineFeeds", "a", "a\n\n"],
    ["removeExtraSpaces", " a  \n b ", " a b "],
    ["sortLinesAlphabetically", "b\r\na\nc", "a\nb\nc"],
    ["removeDuplicateLines", "a\na \na\nb", "a\na \nb"],
    ["addLineNumbers", "a\nb", "1. a\n2. b"],
    ["base64Encode", "héllo", "aMOpbGxv"],
    ["base64Decode", "aMOpbGxv", "héllo"],
    ["base64Decode", "not base64!", "not base64!"],
    ["urlEncode", "a b&c/é!~*'()-_.", "a%20b%26c%2F%C3%A9!~*'()-_."],
    ["urlDecode", "a%20b%C3%A9", "a bé"],
    ["urlDecode", "100%", "100%"],
    ["htmlEncode", "<a href=\"x\">'&'</a>", "&lt;a href=&quot;x&quot;&gt;&#039;&amp;&#039;&lt;/a&gt;"],
    ["htmlDecode", "<p>a &amp; b</p><script>alert(1)</script><img src=x onerror=alert(1)>", "a & b"],
    ["htmlDecode", "<script>x</script>", ""],
    ["reverseText", "abc", "cba"],
    ["reverseText", "a😀b", "b😀a"],
    ["reverseText", "x👩‍👩‍👧y", "y👩‍👩‍👧x"],
    ["reverseText", "🇩🇪🇫🇷", "🇫🇷🇩🇪"],
    ["reverseText", "e\u0301a", "ae\u0301"],
    ["countCharacters", "a😀", "Character count: 3"],
    ["countWords", "   ", "Word count: 0"],
    ["countWords", " a b\nc ", "Word count: 3"],
    ["countLines", "", "Line count: 1"],
    ["countLines", "a\r\nb\rc", "Line count: 3"],
    ["countSentences", "One. Two! Three?.. ", "Sentence count: 3"],
    ["htmlToPlainText", "<p>a</p><p></p><p></p><p>b</p>", "a\n\nb"],
  ])("%s of %j is %j", async (id, text, result) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(await run(id, text)).toBe(result);
  });

  it("adds the date and time on a new line", async () => {
    expect(await run("addCurrentDateTime", "a")).toMatch(/^a\n.*\d/);
  });

  it("wraps plain text from HTML at 130 columns", async () => {
    const words = Array.from({ length: 60 }, () => "word").join(" ");
    const lines = (await run("htmlToPlainText", `<p>${words}</p>`)).split("\n");
    expect(Math.max(...lines.map((line) => line.length))).toBeLessThanOrEqual(130);
    expect(lines.length).toBeGreaterThan(1);
  });

  it("has the 47 transforms, every page one with a function", () => {
    expect(ALL_TRANSFORMS).toHaveLength(47);
    for (const transform of ALL_TRANSFORMS) {
      expect(transform.conversionType !== undefined || PAGE_TRANSFORMS[transform.id] !== undefined).toBe(true);
    }
    expect(ALL_TRANSFORMS.map((transform) => transform.id).filter((id) => id !== "htmlToPlainText")).toEqual(SPECIAL_PASTE_OPERATIONS);
  });

  it("asks the converter with the conversion type", async () => {
    const convert = vi.fn(async (text: string, type: string) => `${type}:${text}`);
    expect(await runTransform("jsonToYaml", "{}", convert)).toBe("json_to_yaml:{}");
    expect(await runTransform("htmlToReactComponent", "<a/>", convert)).toBe("html_to_react_components:<a/>");
  });

  it("rejects an unknown id", async () => {
    await expect(run("nope", "x")).rejects.toThrow("Transform not found: nope");
  });

  it("strips the two prefixes from converter failures", () => {
    expect(conversionErrorText("Error: format_convert returned an error: bad JSON")).toBe("bad JSON");
    expect(conversionErrorText("bad")).toBe("bad");
  });
});

describe("the special submenu", () => {
  const ids = (categories: ReturnType<typeof specialMenu>) => categories.map((category) => category.id);

  it("follows the chosen category order and drops empty categories", () => {
    expect(ids(specialMenu(["textTools", "textCase"], SPECIAL_PASTE_OPERATIONS))).toEqual(["textTools", "textCase"]);
    expect(ids(specialMenu([], ["upperCase", "csvToJson"]))).toEqual(["textCase", "formatConverter"]);
    expect(ids(specialMenu(SPECIAL_PASTE_CATEGORIES, ["csvToJson"]))).toEqual(["formatConverter"]);
  });

  it("keeps only enabled transforms and subcategories that hold one", () => {
    const [converter] = specialMenu(["formatConverter"], ["csvToTable", "tomlToJson"]);
    expect(converter.subcategories?.map((sub) => [sub.id, sub.transforms.map((t) => t.id)])).toEqual([["csv", ["csvToTable"]], ["toml", ["tomlToJson"]]]);
    const html = specialMenu(["formatConverter"], SPECIAL_PASTE_OPERATIONS)[0].subcategories?.[0];
    expect(html?.transforms.map((t) => t.id)).not.toContain("htmlToPlainText");
  });
});
