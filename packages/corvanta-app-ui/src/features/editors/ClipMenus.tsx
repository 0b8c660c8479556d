// The clip editor's menus: the kind ("Clip Type", with the code languages and
// the "Run, Execute" group), the clip options, and the key press after paste.
import type { TextKey } from "../../i18n/Text";
import { CODE_LANGUAGES } from "./code/language_names";
import { EditorMenu, MenuEntry, MenuGroup, MenuHeading, MenuLine, MenuSub, useMenuText } from "./EditorMenu";
import { KEY_PRESS_CHANGE, KEY_PRESS_LABELS, KIND_NAMES, type Kind } from "./kinds";
import type { KeyPress } from "./types";

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

export interface KindMenuProps {
  kind: Kind;
  language: string;
  // The kind named by the button's tooltip (the first of the tooltip order).
  tooltipKind: Kind;
  onChoose: (kind: Kind, language?: string) => void;
  heading?: TextKey<"dashboard">;
  // The menu editor offers the first five kinds only.
  kinds?: readonly Kind[];
}

const VALUE_KINDS: Kind[] = ["isText", "isLink", "isImage", "isPath"];
const FILL_KINDS: Kind[] = ["isTemplate", "isForm"];
const RUN_KINDS: Kind[] = ["isCommand", "isWebRequest", "isWebScraping"];
const ALL_KINDS: Kind[] = [...VALUE_KINDS, "isCode", ...FILL_KINDS, ...RUN_KINDS];

export function KindMenu({ kind, language, tooltipKind, onChoose, heading = "Clip Type", kinds = ALL_KINDS }: KindMenuProps) {
  const text = useMenuText();
  const offered = (list: Kind[]) => list.filter((option) => kinds.includes(option));
  const entry = (option: Kind) => <MenuEntry key={option} label={KIND_NAMES[option]} checked={kind === option} onSelect={() => onChoose(option)} />;
  const runs = offered(RUN_KINDS);
  return (
    <EditorMenu title={text(KIND_NAMES[tooltipKind])} testId="kind-menu"
      trigger={<>{text(KIND_NAMES[kind])}{kind === "isCode" && language && <span className="text-slate-500">{capitalised(language)}</span>}</>}>
      <MenuHeading label={heading} />
      {offered(VALUE_KINDS).map(entry)}
      {kinds.includes("isCode") && (
        <MenuSub label={KIND_NAMES.isCode} hint={kind === "isCode" && language ? capitalised(language) : undefined}>
          {!(kind === "isCode" && language) && <MenuHeading label="Select Language" />}
          {CODE_LANGUAGES.map((name) => (
            <MenuEntry key={name} label={{ plain: capitalised(name) }} checked={kind === "isCode" && language === name} onSelect={() => onChoose("isCode", name)} />
          ))}
        </MenuSub>
      )}
      {offered(FILL_KINDS).map(entry)}
      {runs.length > 0 && <><MenuLine /><MenuGroup heading="Run, Execute">{runs.map(entry)}</MenuGroup></>}
    </EditorMenu>
  );
}

export interface ClipOptionFlags {
  isPinned: boolean;
  isFavorite: boolean;
  isMasked: boolean;
  isVideo: boolean;
  hasEmoji: boolean;
  trimSpaces: boolean;
}

export type ClipOption = "pin" | "star" | "secret" | "video" | "emoji" | "trim" | "delete";

export function ClipOptionsMenu({ flags, onChoose }: { flags: ClipOptionFlags; onChoose: (option: ClipOption) => void }) {
  const text = useMenuText();
  return (
    <EditorMenu title={text("Clip Options")} trigger={text("Clip Options")} testId="clip-options-menu">
      <MenuHeading label="Clip Options" />
      <MenuEntry label={flags.isPinned ? "UnPin Clip" : "Pin"} onSelect={() => onChoose("pin")} />
      <MenuEntry label={flags.isFavorite ? "Remove Star" : "Star"} onSelect={() => onChoose("star")} />
      <MenuLine />
      <MenuEntry label="Secret" checked={flags.isMasked} onSelect={() => onChoose("secret")} />
      <MenuEntry label="Video" checked={flags.isVideo} onSelect={() => onChoose("video")} />
      <MenuEntry label="Emoji" checked={flags.hasEmoji} onSelect={() => onChoose("emoji")} />
      <MenuEntry label="Trim Spaces" checked={flags.trimSpaces} onSelect={() => onChoose("trim")} />
      <MenuLine />
      <MenuEntry label="Delete" danger onSelect={() => onChoose("delete")} />
    </EditorMenu>
  );
}

// "Add Key Press After Paste", or the chosen keys; undefined is no key press.
export function KeyPressMenu({ keys, onChoose }: { keys: KeyPress | undefined; onChoose: (keys: KeyPress | undefined) => void }) {
  const text = useMenuText();
  const title = keys ? text("Key Press After Paste: {{keyPress}}", { keyPress: text(KEY_PRESS_LABELS[keys]) }) : text("Add Key Press After Paste");
  return (
    <EditorMenu title={title} trigger={title} testId="key-press-menu">
      <MenuHeading label="Key Press After Paste" />
      <MenuEntry label="No Key Press" checked={!keys} onSelect={() => onChoose(undefined)} />
      {KEY_PRESS_CHANGE.map((press) => <MenuEntry key={press} label={KEY_PRESS_LABELS[press]} checked={keys === press} onSelect={() => onChoose(press)} />)}
    </EditorMenu>
  );
}
