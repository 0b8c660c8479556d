// The bars' menus; labels are translated texts of the "navbar" namespace.
// The menu primitives (menu_parts.tsx, with their positioning library) load
// when the user first opens a menu: until then a bar shows each menu's
// trigger as a plain button of the same look. The parts below draw only
// inside an open menu, so they find the primitives loaded.
import { useEffect, useState, type ComponentProps, type ComponentType, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { TextKey } from "../i18n/Text";
import type { TextValues } from "../i18n/safe_text";
import type * as MenuParts from "./menu_parts";

export interface MenuProps {
  trigger: ReactNode;
  label: string;
  id?: string;
  children: ReactNode;
  triggerClassName?: string;
  title?: string;
  // For a menu that decides itself whether it opens.
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
}

type ItemLabel =
  | { label: TextKey<"navbar">; isPlain?: false }
  // The label is the user's own text (a collection title), shown as it is.
  | { label: string; isPlain: true };

export type ItemProps = ItemLabel & {
  values?: TextValues;
  hint?: string;
  disabled?: boolean;
  bold?: boolean;
  icon?: ReactNode;
  badge?: ReactNode;
  onSelect: () => void;
};

type Parts = typeof MenuParts;
let parts: Parts | null = null;
let loading: Promise<Parts> | null = null;

export function loadMenuParts(): Promise<Parts> {
  loading ??= import("./menu_parts").then((module) => (parts = module));
  return loading;
}

function drawn(): Parts {
  if (!parts) throw new Error("A menu part was drawn outside an open menu");
  return parts;
}

// A menu label in the current language.
export function useBarText() {
  const { t } = useTranslation("navbar");
  return (label: string) => t(label, { defaultValue: label });
}

export function barTriggerClasses(extra?: string) {
  return `flex h-8 items-center gap-1 rounded px-2 text-sm outline-none hover:bg-slate-300/60 focus-visible:ring-2 data-[state=open]:bg-slate-300/60 dark:hover:bg-slate-700 dark:data-[state=open]:bg-slate-700 ${extra ?? ""}`;
}

// The keys that open a menu from its trigger, as the primitives take them.
const OPENING_KEYS = new Set(["Enter", " ", "ArrowDown"]);

export function BarMenu(props: MenuProps) {
  const { trigger, label, id, triggerClassName, title, open, onOpenChange } = props;
  const text = useBarText();
  const [loaded, setLoaded] = useState(parts !== null);
  const [openedByPress, setOpenedByPress] = useState(false);
  // A menu its owner opens (open = true) loads the parts itself.
  useEffect(() => {
    if (open && !loaded) void loadMenuParts().then(() => setLoaded(true));
  }, [open, loaded]);
  if (loaded) {
    const { MenuRoot } = drawn();
    return <MenuRoot {...props} defaultOpen={openedByPress} />;
  }
  const press = () => void loadMenuParts().then(() => {
    setOpenedByPress(open === undefined);
    setLoaded(true);
    onOpenChange?.(true);
  }, (error: unknown) => console.error("The menu failed to load:", error));
  return (
    <button type="button" id={id} aria-label={text(label)} title={title} data-bar-control aria-haspopup="menu" aria-expanded={false}
      data-state="closed" className={barTriggerClasses(triggerClassName)}
      onPointerDown={(event) => {
        if (event.button !== 0 || event.ctrlKey) return;
        event.preventDefault();
        press();
      }}
      onKeyDown={(event) => {
        if (!OPENING_KEYS.has(event.key)) return;
        event.preventDefault();
        press();
      }}>
      {trigger}
    </button>
  );
}

export function Item(props: ItemProps) {
  const { Item: Drawn } = drawn();
  return <Drawn {...props} />;
}

export function CheckItem(props: ComponentProps<Parts["CheckItem"]>) {
  const { CheckItem: Drawn } = drawn();
  return <Drawn {...props} />;
}

// A submenu: its title is the label and " ..." unless the label brings its own dots.
export function Sub(props: ComponentProps<Parts["Sub"]>) {
  const { Sub: Drawn } = drawn();
  return <Drawn {...props} />;
}

export function Separator() {
  const { Separator: Drawn } = drawn();
  return <Drawn />;
}

export function Caption(props: ComponentProps<Parts["Caption"]>) {
  const { Caption: Drawn } = drawn();
  return <Drawn {...props} />;
}

// The primitives themselves, for entries of their own look.
function primitive<K extends "RadioGroup" | "RadioItem" | "CheckboxItem" | "Item">(name: K) {
  return function Primitive(props: ComponentProps<Parts["Dropdown"][K]>) {
    const Drawn = drawn().Dropdown[name] as ComponentType<ComponentProps<Parts["Dropdown"][K]>>;
    return <Drawn {...props} />;
  };
}
export const RadioGroup = primitive("RadioGroup");
export const RadioItem = primitive("RadioItem");
export const ChoiceItem = primitive("CheckboxItem");
export const PlainItem = primitive("Item");

export function Badge({ children }: { children: ReactNode }) {
  return <span className="rounded bg-slate-200 px-1 text-[10px] dark:bg-slate-600">{children}</span>;
}
