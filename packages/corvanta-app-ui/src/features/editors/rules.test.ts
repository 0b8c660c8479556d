import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { beforeAll, describe, expect, it, vi } from "vitest";
import { startTextService } from "../../i18n/service";
import { readFormTemplateOptions, readItemOptions, readRequestOptions } from "./editor_state";
import { addTag, removeTags } from "./formatting";
import { editorKind, kindChoice, tooltipKind } from "./kinds";
import { findLinks, holdsOneLink } from "./links";
import {
  checkFields, deleteSelectOption, labelForMissing, maskClipboardText, removePlaceholder, uniqueLabel,
} from "./placeholders";
import {
  contentLanguage, countButtonLabel, resultBadge, resultFromRejection, scrapingRun, shellRun, showsSeparator,
  storedRequestOptions, webRequestRun,
} from "./request_options";
import { confirmationText } from "./save_decision";
import type { RequestOptions, TemplateField } from "./types";

const field = (label: string, extra: Partial<TemplateField> = {}): TemplateField =>
  ({ id: label, label, type: "text", value: "", isEnable: true, ...extra });

beforeAll(() => startTextService("en"));

describe("the link finder", () => {
  it("agrees with the back end's table of cases", () => {
    const table = readFileSync(resolve(process.cwd(), "../../tests/data/link_finder.tsv"), "utf8");
    const cases = table.split("\n").filter((line) => line && !line.startsWith("#")).map((line) => line.split("\t"));
    expect(cases.length).toBeGreaterThan(10);
    expect(cases.map(([text]) => [text, ...findLinks(text)])).toEqual(cases);
  });

  it.each([
    ["https://example.com", true], ["me@example.com", true], ["https://a.org https://b.org", false], ["just text", false],
  ])("%s holds one link: %s", (text, one) => expect(holdsOneLink(text)).toBe(one));
});

describe("the editor's state", () => {
  it("merges stored options over the defaults and keeps unknown keys", () => {
    expect(readItemOptions('{"pressKeysAfterPaste":"Tab","noteOptions":{"showIcon":true}}'))
      .toEqual({ autoTrimSpaces: true, pressKeysAfterPaste: "Tab", noteOptions: { showIcon: true } });
    const request = readRequestOptions('{"method":"POST","scrapingOptions":{"returnCount":3},"queryParams":[1]}');
    expect(request).toMatchObject({ method: "POST", headers: [], body: "", auth: {}, queryParams: [1] });
    expect(request.scrapingOptions).toEqual({ returnType: "Text", returnSeparator: null, returnCount: 3 });
    expect(readFormTemplateOptions('{"formOptions":{"openUrl":"https://x.org"}}'))
      .toEqual({ templateOptions: [], formOptions: { openUrl: "https://x.org", fields: [] } });
  });

  it("keeps the defaults for unreadable JSON and logs it", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(readItemOptions("{broken")).toEqual({ autoTrimSpaces: true });
    expect(readRequestOptions("[1]").method).toBe("GET");
    expect(error).toHaveBeenCalledTimes(2);
    error.mockRestore();
  });
});

describe("kinds", () => {
  it("picks the editor and tooltip by their own orders", () => {
    expect(editorKind({ isLink: true, isImage: true })).toBe("isLink");
    expect(tooltipKind({ isLink: true, isImage: true })).toBe("isImage");
    expect(editorKind({ isForm: true, isTemplate: true })).toBe("isTemplate");
    expect(editorKind({})).toBe("isText");
  });

  it("clears every flag and the language except the chosen one", () => {
    const code = kindChoice("isCode", "python");
    expect(code).toMatchObject({ isCode: true, isText: false, isTemplate: false, detectedLanguage: "python" });
    const text = kindChoice("isText");
    expect(Object.entries(text).filter(([, on]) => on === true)).toEqual([["isText", true]]);
    expect(text.detectedLanguage).toBe("");
    expect(Object.keys(text)).toHaveLength(11);
    expect(kindChoice("isLink", "", false)).not.toHaveProperty("isTemplate");
  });
});

describe("formatting tags", () => {
  it.each([
    ["wraps the selection", "say hello now", 4, 9, "b", "say [b]hello[/b] now"],
    ["puts an empty pair at the cursor", "ab", 1, 1, "mask", "a[mask][/mask]b"],
  ] as const)("%s", (_, text, start, end, tag, expected) => {
    expect(addTag(text, start, end, tag).text).toBe(expected);
  });

  it("removes marks only inside the selection", () => {
    const text = "[b]one[/b] [i]two[/i] [hl]three[/hl]";
    expect(removeTags(text, 0, 21).text).toBe("one two [hl]three[/hl]");
    expect(removeTags(text, 3, 3).text).toBe(text);
    expect(removeTags("[x]keep[/x] [copy]c[/copy]", 0, 26).text).toBe("[x]keep[/x] c");
  });
});

describe("template placeholders", () => {
  it.each([
    ["names with spaces and capitals match the field", "Hi {{ Name }}!", [field("name")], false, []],
    ["each missing name is listed once", "{{a}} {{A}} {{b}}", [], false, ["a", "b"]],
    ["the clipboard name is listed capitalised", "{{clipboard}}", [], false, ["Clipboard"]],
    ["no placeholder is an error", "plain text only", [field("x")], false, []],
    ["a date placeholder needs no field while enabled", "{{date:YYYY}} {{ time }}", [], true, []],
    ["date placeholders need fields while disabled", "{{date:YYYY}}", [], false, ["date:YYYY"]],
    ["line breaks inside braces are removed", "{{na\nme}}", [field("name")], false, []],
  ] as const)("%s", (_, text, fields, dates, missing) => {
    const check = checkFields(text, [...fields], { datePlaceholders: dates });
    expect(check.missing).toEqual(missing);
    expect(check.hasErrors).toBe(missing.length > 0 || !text.includes("{{"));
  });

  it("marks found fields and accepts global names only when given", () => {
    const check = checkFields("{{a}} {{sig}}", [field("A"), field("b")], { datePlaceholders: false });
    expect(check.fields.map((f) => f.isFound)).toEqual([true, false]);
    expect(check.missing).toEqual(["sig"]);
    expect(checkFields("{{sig}}", [], { datePlaceholders: false, globalNames: ["Sig"] }).missing).toEqual([]);
  });

  it("removes every placeholder of a name", () => {
    expect(removePlaceholder("a {{Name}} b {{ name }} c {{other}}", "name")).toBe("a  b  c {{other}}");
  });

  it("keeps labels unique", () => {
    const fields = [field("Email"), field("Name"), field("Phone")];
    expect(uniqueLabel("email", fields, 2)).toBe("email 3");
    expect(uniqueLabel("Email", fields, 0)).toBe("Email");
    expect(labelForMissing("Name", fields)).toEqual({ label: "Name 4", clash: true });
    expect(labelForMissing("City", fields)).toEqual({ label: "City", clash: false });
  });

  it.each([
    ["deleting the default picks the previous", ["A", "B", "C"], "B", "B", "A"],
    ["the first default picks the next", ["A", "B", "C"], "A", "A", "B"],
    ["another option keeps the default", ["A", "B", "C"], "B", "C", "B"],
    ["the last option leaves none", ["A"], "A", "A", ""],
  ])("%s", (_, options, current, deleted, value) => {
    expect(deleteSelectOption(options, current, deleted)).toEqual({ options: options.filter((o) => o !== deleted), value });
  });

  it("masks clipboard words longer than two characters", () => {
    expect(maskClipboardText("my secret  is ok\nhello")).toBe("my s\u2022\u2022\u2022\u2022t is ok\nh\u2022\u2022\u2022o");
  });
});

const options = (extra: Partial<RequestOptions> = {}): RequestOptions => ({ ...readRequestOptions(null), ...extra });

describe("request options", () => {
  it("trims typed values, keeps unknown keys and absent options", () => {
    const stored = storedRequestOptions(options({
      headers: [{ id: "1", name: " X-A ", value: " v ", isEnable: true }],
      auth: { type: "Bearer Token", isEnable: true, bearerToken: " t " },
      filters: [{ id: "2", filterType: "regexreplace", value: " a ", replace: " b ", isEnable: true }],
      outputTemplate: {}, outputRegexFilter: { id: "3", value: " (\\d+) ", isEnable: true }, execHomeDir: "/tmp",
    }));
    expect(stored.headers[0]).toMatchObject({ name: "X-A", value: "v" });
    expect(stored.auth.bearerToken).toBe("t");
    expect(stored.filters[0]).toMatchObject({ value: "a", replace: "b" });
    expect(stored.outputTemplate).toEqual({});
    expect(stored.outputRegexFilter?.value).toBe("(\\d+)");
    expect(stored.execHomeDir).toBe("/tmp");
  });

  it("builds the run arguments without query parameters or the home folder", () => {
    const given = options({ method: "POST", queryParams: [{ a: 1 }], execHomeDir: "/x", outputTemplate: {} });
    expect(Object.keys(webRequestRun(" https://x.org ", given).request)).toEqual(["url", "method", "headers", "filters", "body", "auth"]);
    expect(webRequestRun(" https://x.org ", given).request).toMatchObject({ url: "https://x.org", method: "POST" });
    expect(shellRun("echo hi", given)).toEqual({ execCmd: "echo hi", outputTemplate: null, outputRegexFilter: null });
    expect(scrapingRun("https://x.org", given).request.method).toBe("GET");
  });

  it.each([
    [{ status: 200 }, "200"],
    [{ status: 404 }, "404 error"],
    [{ status: 200, hasFiltersError: true }, "filters error"],
    [{ status: 500, hasFiltersError: true }, "filters error"],
  ])("classifies %o as %s", (answer, badge) => {
    expect(resultBadge({ ...resultFromRejection(""), ...answer })).toBe(badge);
  });

  it("shows a rejection as status 500 with its text", () => {
    expect(resultFromRejection("Connection refused")).toMatchObject({ status: 500, body: "Connection refused" });
  });

  it.each([
    ["application/json; charset=utf-8", "json"], ["text/XML", "xml"], ["application/x-javascript", "javascript"],
    ["application/x-www-form-urlencoded", "form"], ["image/png", "text"], [null, "text"],
  ])("%s is highlighted as %s", (type, language) => expect(contentLanguage(type)).toBe(language));

  it.each([
    [{ returnType: "Text", returnCount: null }, true, "All"],
    [{ returnType: "Text", returnCount: 1 }, false, "Limit: 1"],
    [{ returnType: "Text", returnCount: 5 }, true, "Limit: 5"],
    [{ returnType: "Text", returnPosition: "first", returnCount: null }, false, "First Only"],
    [{ returnType: "Array", returnCount: null }, false, "All"],
  ] as const)("scraper options %o: separator %s, button %s", (given, separator, label) => {
    const scraping = { returnSeparator: null, ...given };
    expect(showsSeparator(scraping)).toBe(separator);
    expect(countButtonLabel(scraping)).toBe(label);
  });
});

describe("the save decision", () => {
  it.each([
    [{}, null],
    [{ link: true, path: true }, "Please verify your link for any errors, or confirm to save as is."],
    [{ path: true }, "Please verify your path for any errors, or confirm to save as is."],
    [{ command: true }, "Your command runs with errors, confirm you want to save as is."],
    [{ requestStatus: 404 }, "Your request runs with errors, confirm you want to save as is."],
    [{ requestStatus: 200, filtersError: true }, "Your request has filters error, confirm you want to save as is."],
    [{ template: { noPlaceholders: true, missing: 0 } }, "No fields found in the template. Please fix the problem or confirm to save as is."],
    [{ template: { noPlaceholders: false, missing: 2 } },
      "2 fields found in template but missing from fields definition. Please fix the problem or confirm to save as is."],
    [{ template: "error" }, "Your template has errors, confirm you want to save as is."],
    [{ requestStatus: 200 }, null],
  ] as const)("%o opens %s", (stops, text) => expect(confirmationText(stops)).toBe(text));
});
