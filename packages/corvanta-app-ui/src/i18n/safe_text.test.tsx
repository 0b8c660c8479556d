import { renderToStaticMarkup } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { SafeMarkup } from "./safe_text";

const html = (template: string, values?: Record<string, unknown>) =>
  renderToStaticMarkup(<SafeMarkup template={template} values={values} />);

describe("rendering translated texts", () => {
  it.each([
    ["plain text", "Backup Now", {}, "Backup Now"],
    ["the four allowed tags", "a<br/>b <strong>c</strong> <b>d</b> <i>e</i>", {}, "a<br/>b <strong>c</strong> <b>d</b> <i>e</i>"],
    ["nested allowed tags", "<b>x <i>y</i></b>", {}, "<b>x <i>y</i></b>"],
    ["any other tag stays text", '<img src=x onerror="alert(1)"> <a href="x">y</a>', {}, "&lt;img src=x onerror=&quot;alert(1)&quot;&gt; &lt;a href=&quot;x&quot;&gt;y&lt;/a&gt;"],
    ["a value is inserted as text", "Tab {{name}}", { name: "<b>evil</b><script>x()</script>" }, "Tab &lt;b&gt;evil&lt;/b&gt;&lt;script&gt;x()&lt;/script&gt;"],
    ["a value inside a tag", "<strong>{{name}}</strong>", { name: "<i>x</i>" }, "<strong>&lt;i&gt;x&lt;/i&gt;</strong>"],
    ["an unknown placeholder stays as written", "using {{template_name}}.", {}, "using {{template_name}}."],
    ["a formatted placeholder", "{{count, number}} items", { count: 3 }, "3 items"],
    ["an unclosed tag keeps its text", "<b>open", {}, "&lt;b&gt;open"],
    ["a stray closing tag stays text", "x</b>", {}, "x&lt;/b&gt;"],
  ])("%s", (_name, template, values, expected) => {
    expect(html(template, values)).toBe(expected);
  });
});
