// The editors' menus on the accessible menu primitives: a button that opens a
// list with headings, groups and submenus. Labels are texts of the
// "dashboard" namespace, or the user's own words (a field or template name)
// shown as they are.
import * as Dropdown from "@radix-ui/react-dropdown-menu";
import { Check, ChevronDown, ChevronRight } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Text, type TextKey } from "../../i18n/Text";
import type { TextValues } from "../../i18n/safe_text";

// A text key, or the user's own words shown as they are.
export type MenuLabel = TextKey<"dashboard"> | { plain: string };

const CONTENT = "z-50 max-h-[70vh] min-w-44 overflow-auto rounded-md border border-slate-200 bg-white p-1 text-xs text-slate-800 shadow-lg dark:border-slate-700 dark:bg-slate-800 dark:text-slate-100";
const ITEM = "flex cursor-default items-center gap-2 rounded px-2 py-1 outline-none select-none data-[disabled]:opacity-40 data-[highlighted]:bg-slate-100 dark:data-[highlighted]:bg-slate-700";

function Label({ label, values }: { label: MenuLabel; values?: TextValues }) {
  return typeof label === "string" ? <Text ns="dashboard" k={label} values={values} /> : label.plain;
}

// A label as plain text, for titles and accessible names.
export function useMenuText() {
  const { t } = useTranslation("dashboard");
  return (label: MenuLabel, values?: TextValues) =>
    (typeof label === "string" ? t(label as never, { defaultValue: label, ...values }) : label.plain) as string;
}

interface MenuProps {
  // The button's content and its accessible name.
  trigger: ReactNode;
  title: string;
  testId?: string;
  children: ReactNode;
}

export function EditorMenu({ trigger, title, testId, children }: MenuProps) {
  return (
    <Dropdown.Root modal={false}>
      <Dropdown.Trigger title={title} aria-label={title} data-testid={testId}
        className="flex items-center gap-1 rounded bg-slate-100 px-2 py-1 text-xs font-medium text-slate-700 outline-none hover:bg-slate-200 focus-visible:ring-2 data-[state=open]:bg-slate-200 dark:bg-slate-700 dark:text-slate-100">
        {trigger}<ChevronDown size={12} aria-hidden />
      </Dropdown.Trigger>
      <Dropdown.Portal>
        <Dropdown.Content className={CONTENT} sideOffset={4} align="start" collisionPadding={8}>{children}</Dropdown.Content>
      </Dropdown.Portal>
    </Dropdown.Root>
  );
}

export function MenuHeading({ label }: { label: TextKey<"dashboard"> | { plain: string } }) {
  return <Dropdown.Label className="px-2 py-1 text-[11px] font-semibold text-slate-400"><Label label={label} /></Dropdown.Label>;
}

// Entries under a heading of their own.
export function MenuGroup({ heading, children }: { heading: TextKey<"dashboard">; children: ReactNode }) {
  return <Dropdown.Group><MenuHeading label={heading} />{children}</Dropdown.Group>;
}

interface EntryProps {
  label: TextKey<"dashboard"> | { plain: string };
  values?: TextValues;
  onSelect: () => void;
  // Shown with a tick (the current kind, a switched-on option).
  checked?: boolean;
  danger?: boolean;
  hint?: ReactNode;
}

export function MenuEntry({ label, values, onSelect, checked, danger, hint }: EntryProps) {
  const look = `${ITEM} ${danger ? "text-red-600 dark:text-red-400" : ""}`;
  const content = <><Label label={label} values={values} />{hint && <span className="ml-auto text-[10px] text-slate-400">{hint}</span>}</>;
  if (checked === undefined) return <Dropdown.Item className={look} onSelect={onSelect}><span className="w-3" />{content}</Dropdown.Item>;
  return (
    <Dropdown.CheckboxItem className={look} checked={checked} onSelect={onSelect}>
      <span className="w-3">{checked && <Check size={12} />}</span>{content}
    </Dropdown.CheckboxItem>
  );
}

export function MenuSub({ label, hint, children }: { label: TextKey<"dashboard"> | { plain: string }; hint?: ReactNode; children: ReactNode }) {
  return (
    <Dropdown.Sub>
      <Dropdown.SubTrigger className={ITEM}>
        <span className="w-3" /><span className="flex-1"><Label label={label} /></span>
        {hint && <span className="text-[10px] text-slate-400">{hint}</span>}
        <ChevronRight size={12} aria-hidden />
      </Dropdown.SubTrigger>
      <Dropdown.Portal>
        <Dropdown.SubContent className={CONTENT} sideOffset={2} collisionPadding={8}>{children}</Dropdown.SubContent>
      </Dropdown.Portal>
    </Dropdown.Sub>
  );
}

export function MenuLine() {
  return <Dropdown.Separator className="my-1 h-px bg-slate-200 dark:bg-slate-700" />;
}
