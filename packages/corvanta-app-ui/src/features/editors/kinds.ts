// A clip's kind is a set of flags; the editors keep at most one set.
import type { TextKey } from "../../i18n/Text";

export type KindFlag =
  | "isPath" | "isLink" | "isCode" | "isImage" | "isCommand" | "isWebRequest" | "isWebScraping" | "isTemplate" | "isForm";
export type Kind = KindFlag | "isText";

export type KindFlags = Partial<Record<Kind, boolean | null>>;

// The value editor follows the first set flag of this order...
const EDITOR_ORDER: KindFlag[] = [
  "isPath", "isLink", "isCode", "isImage", "isCommand", "isWebRequest", "isWebScraping", "isTemplate", "isForm",
];
// ...and the kind button's tooltip the first of this one.
const TOOLTIP_ORDER: KindFlag[] = [
  "isCode", "isImage", "isCommand", "isWebRequest", "isWebScraping", "isLink", "isPath", "isForm", "isTemplate",
];

export const KIND_NAMES: Record<Kind, TextKey<"dashboard">> = {
  isCode: "Code Snippet", isImage: "Image", isCommand: "Shell Command", isWebRequest: "Web Request (HTTP)",
  isWebScraping: "Web Scraper / Parser", isLink: "Link or Email", isPath: "File, Path or App", isForm: "Form Auto Fill",
  isTemplate: "Template Fill", isText: "Plain Text",
};

export function editorKind(item: KindFlags): Kind {
  return EDITOR_ORDER.find((flag) => item[flag]) ?? "isText";
}

export function tooltipKind(item: KindFlags): Kind {
  return TOOLTIP_ORDER.find((flag) => item[flag]) ?? "isText";
}

const ALL_FLAGS: Kind[] = [
  "isCode", "isText", "isForm", "isImage", "isCommand", "isWebRequest", "isWebScraping", "isTemplate", "isLink", "isPath",
];

// What choosing a kind writes: every flag false and no language, except the
// chosen flag (and, for code, the chosen language). The menu editor's kinds
// have no template flag.
export function kindChoice(kind: Kind, language = "", withTemplate = true): Record<string, boolean | string> {
  const update: Record<string, boolean | string> = { detectedLanguage: "" };
  for (const flag of ALL_FLAGS) if (withTemplate || flag !== "isTemplate") update[flag] = false;
  update[kind] = true;
  if (kind === "isCode") update.detectedLanguage = language;
  return update;
}

export function runsSomething(kind: Kind): kind is "isCommand" | "isWebRequest" | "isWebScraping" {
  return kind === "isCommand" || kind === "isWebRequest" || kind === "isWebScraping";
}

export const KEY_PRESS_LABELS: Record<string, TextKey<"dashboard">> = {
  Tab: "Tab", Enter: "Enter", TabTab: "2 Tabs", TabTabTab: "3 Tabs", EnterEnter: "2 Enters", TabEnter: "Tab, Enter",
  TabTabEnter: "2Tabs, Enter",
};
// Adding a key-only form row offers seven; changing keys offers five.
export const KEY_PRESS_ADD = ["Tab", "Enter", "TabTab", "TabTabTab", "EnterEnter", "TabEnter", "TabTabEnter"] as const;
export const KEY_PRESS_CHANGE = ["Tab", "Enter", "EnterEnter", "TabTab", "TabEnter"] as const;
