// The bars' menus; labels are translated texts of the "navbar" namespace.
// The menu primitives (menu_parts.tsx, with their positioning library) load
// when the user first opens a menu: until then a bar shows each menu's
// trigger as a plain button of the same look. The parts below draw only
// inside an open menu, so they find the primitives loaded.
import { useEffect, useState, type ComponentType, type ReactNode } from "react";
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

// A part drawn from the loaded primitives module: they draw only inside an
// open menu, which loaded it.
function part<P extends object>(pick: (loaded: Parts) => ComponentType<P>) {
  return function Part(props: P) {
    const Drawn = pick(drawn());
    return <Drawn {...props} />;
  };
}

export const Item = part((loaded) => loaded.Item);
export const CheckItem = part((loaded) => loaded.CheckItem);
// A submenu: its title is the label and " ..." unless the label brings its own dots.
export const Sub = part((loaded) => loaded.Sub);
export const Separator = part((loaded) => loaded.Separator);
export const Caption = part((loaded) => loaded.Caption);
// The primitives themselves, for entries of their own look.
export const RadioGroup = part((loaded) => loaded.Dropdown.RadioGroup);
export const RadioItem = part((loaded) => loaded.Dropdown.RadioItem);
export const ChoiceItem = part((loaded) => loaded.Dropdown.CheckboxItem);
export const PlainItem = part((loaded) => loaded.Dropdown.Item);

export function Badge({ children }: { children: ReactNode }) {
  return <span className="rounded bg-slate-200 px-1 text-[10px] dark:bg-slate-600">{children}</span>;
}
