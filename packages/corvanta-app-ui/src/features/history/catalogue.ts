// The special copy and paste catalogue: six categories of transforms (the
// converter's by subcategory), and the submenu they make. Labels are texts of
// the "specialCopyPaste" namespace.
import type { TextKey } from "../../i18n/Text";

export type CatalogueLabel = TextKey<"specialCopyPaste">;

export interface CatalogueTransform {
  id: string;
  label: CatalogueLabel;
  // The back end's conversion type, for the converter transforms.
  conversionType?: string;
}

export interface CatalogueCategory {
  id: string;
  label: CatalogueLabel;
  transforms: CatalogueTransform[];
  subcategories?: CatalogueCategory[];
}

const t = (id: string, label: CatalogueLabel, conversionType?: string): CatalogueTransform => ({ id, label, conversionType });

export const CATALOGUE: CatalogueCategory[] = [
  { id: "textCase", label: "Text Case", transforms: [t("upperCase", "UPPER CASE"), t("lowerCase", "lower case"), t("titleCase", "Title Case"), t("sentenceCase", "Sentence case"), t("invertCase", "iNVERT cASE")] },
  { id: "codeFormatting", label: "Code Formatting", transforms: [t("camelCase", "camelCase"), t("snakeCase", "snake_case"), t("kebabCase", "kebab-case"), t("pascalCase", "PascalCase"), t("jsonStringify", "JSON Stringify")] },
  { id: "whitespaceLines", label: "Whitespace & Lines", transforms: [t("trimWhiteSpace", "Trim White Space"), t("removeLineFeeds", "Remove Line Feeds"), t("addOneLineFeed", "Add One Line Feed"), t("addTwoLineFeeds", "Add Two Line Feeds"), t("removeExtraSpaces", "Remove Extra Spaces"), t("sortLinesAlphabetically", "Sort Lines Alphabetically"), t("removeDuplicateLines", "Remove Duplicate Lines"), t("addLineNumbers", "Add Line Numbers")] },
  { id: "encodingSecurity", label: "Encode/Decode", transforms: [t("base64Encode", "Base64 Encode"), t("base64Decode", "Base64 Decode"), t("urlEncode", "URL Encode"), t("urlDecode", "URL Decode"), t("htmlEncode", "HTML Encode"), t("htmlDecode", "HTML Decode")] },
  { id: "textTools", label: "Text Tools", transforms: [t("reverseText", "Reverse Text"), t("addCurrentDateTime", "Add Current Date/Time"), t("countCharacters", "Count Characters"), t("countWords", "Count Words"), t("countLines", "Count Lines"), t("countSentences", "Count Sentences")] },
  {
    id: "formatConverter", label: "Format Converter", transforms: [], subcategories: [
      { id: "html", label: "HTML", transforms: [t("htmlToMarkdown", "HTML to Markdown", "html_to_markdown"), t("htmlToReact", "HTML to React JSX", "html_to_react"), t("htmlToReactComponent", "HTML to React Component", "html_to_react_components"), t("htmlToText", "HTML to Text", "html_to_text"), t("htmlToPlainText", "HTML to Plain Text")] },
      { id: "markdown", label: "Markdown", transforms: [t("markdownToHtml", "Markdown to HTML", "markdown_to_html"), t("markdownToText", "Markdown to Text", "markdown_to_text")] },
      { id: "json", label: "JSON", transforms: [t("jsonToCsv", "JSON to CSV", "json_to_csv"), t("jsonToYaml", "JSON to YAML", "json_to_yaml"), t("jsonToXml", "JSON to XML", "json_to_xml"), t("jsonToToml", "JSON to TOML", "json_to_toml"), t("jsonToTable", "JSON to Markdown Table", "json_to_table")] },
      { id: "csv", label: "CSV", transforms: [t("csvToJson", "CSV to JSON", "csv_to_json"), t("csvToTable", "CSV to Markdown Table", "csv_to_table")] },
      { id: "yaml", label: "YAML", transforms: [t("yamlToJson", "YAML to JSON", "yaml_to_json")] },
      { id: "xml", label: "XML", transforms: [t("xmlToJson", "XML to JSON", "xml_to_json")] },
      { id: "toml", label: "TOML", transforms: [t("tomlToJson", "TOML to JSON", "toml_to_json")] },
    ],
  },
];

export const ALL_TRANSFORMS: CatalogueTransform[] = CATALOGUE.flatMap((category) =>
  [...category.transforms, ...(category.subcategories ?? []).flatMap((sub) => sub.transforms)]);

// Categories in the chosen order with their enabled transforms; empty ones dropped.
export function specialMenu(order: string[], enabled: string[]): CatalogueCategory[] {
  const on = new Set(enabled);
  const ids = order.length > 0 ? order : CATALOGUE.map((category) => category.id);
  const shown: CatalogueCategory[] = [];
  for (const id of ids) {
    const category = CATALOGUE.find((candidate) => candidate.id === id);
    if (!category) continue;
    const transforms = category.transforms.filter((transform) => on.has(transform.id));
    const subcategories = (category.subcategories ?? [])
      .map((sub) => ({ ...sub, transforms: sub.transforms.filter((transform) => on.has(transform.id)) }))
      .filter((sub) => sub.transforms.length > 0);
    if (transforms.length > 0 || subcategories.length > 0) shown.push({ ...category, transforms, subcategories });
  }
  return shown;
}

// The failure text of the converter without its two wrapping prefixes.
export function conversionErrorText(error: unknown): string {
  return String(error).replace(/^Error: /, "").replace(/^format_convert returned an error: /, "");
}

