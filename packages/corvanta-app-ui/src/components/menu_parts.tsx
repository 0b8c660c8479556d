// The bars' menus on the accessible menu primitives (keyboard, focus return,
// role=menu). MenuKit loads this module when the user first opens a menu.
import * as Dropdown from "@radix-ui/react-dropdown-menu";
import { Check, ChevronRight } from "lucide-react";
import type { ReactNode } from "react";
import { Text, type TextKey } from "../i18n/Text";
import { barTriggerClasses, useBarText, type ItemProps, type MenuProps } from "./MenuKit";

const CONTENT = "z-50 min-w-52 rounded-md border border-slate-200 bg-white p-1 text-sm text-slate-800 shadow-lg dark:border-slate-700 dark:bg-slate-800 dark:text-slate-100";
const ITEM = "flex cursor-default items-center gap-2 rounded px-2 py-1 outline-none select-none data-[disabled]:opacity-40 data-[highlighted]:bg-slate-100 dark:data-[highlighted]:bg-slate-700";

export { Dropdown };

export function MenuRoot({ trigger, label, id, children, triggerClassName, title, open, onOpenChange, defaultOpen }: MenuProps & { defaultOpen: boolean }) {
  const text = useBarText();
  return (
    <Dropdown.Root modal={false} open={open} defaultOpen={defaultOpen} onOpenChange={onOpenChange}>
      <Dropdown.Trigger id={id} aria-label={text(label)} title={title} data-bar-control className={barTriggerClasses(triggerClassName)}>
        {trigger}
      </Dropdown.Trigger>
      <Dropdown.Portal>
        <Dropdown.Content className={CONTENT} sideOffset={4} align="start" collisionPadding={8}>{children}</Dropdown.Content>
      </Dropdown.Portal>
    </Dropdown.Root>
  );
}

export function Item({ label, isPlain, values, hint, disabled, bold, icon, badge, onSelect }: ItemProps) {
  const shown = isPlain ? label : <Text ns="navbar" k={label} values={values} />;
  return (
    <Dropdown.Item className={`${ITEM} ${bold ? "font-semibold" : ""}`} disabled={disabled} onSelect={onSelect}>
      {icon}<span className="flex-1">{shown}</span>
      {badge}
      {hint && <span className="text-[10px] text-slate-400">{hint}</span>}
    </Dropdown.Item>
  );
}

export function CheckItem({ label, checked, hint, disabled, onSelect }: { label: TextKey<"navbar">; checked: boolean; hint?: string; disabled?: boolean; onSelect: () => void }) {
  return (
    <Dropdown.CheckboxItem className={ITEM} checked={checked} disabled={disabled} onSelect={onSelect}>
      <span className="w-4">{checked && <Check size={14} />}</span>
      <span className="flex-1"><Text ns="navbar" k={label} /></span>
      {hint && <span className="text-[10px] text-slate-400">{hint}</span>}
    </Dropdown.CheckboxItem>
  );
}

export function Sub({ label, badge, children }: { label: TextKey<"navbar">; badge?: ReactNode; children: ReactNode }) {
  return (
    <Dropdown.Sub>
      <Dropdown.SubTrigger className={ITEM}>
        <span className="flex-1"><Text ns="navbar" k={label} />{label.endsWith("...") ? "" : " ..."}</span>
        {badge}
        <ChevronRight size={14} />
      </Dropdown.SubTrigger>
      <Dropdown.Portal>
        <Dropdown.SubContent className={CONTENT} sideOffset={2} collisionPadding={8}>{children}</Dropdown.SubContent>
      </Dropdown.Portal>
    </Dropdown.Sub>
  );
}

export function Separator() {
  return <Dropdown.Separator className="my-1 h-px bg-slate-200 dark:bg-slate-700" />;
}

export function Caption({ label }: { label: TextKey<"navbar"> }) {
  return <Dropdown.Label className="px-2 py-1 text-xs text-slate-400"><Text ns="navbar" k={label} /></Dropdown.Label>;
}
