// A small menu: items, separators and submenus that open on hover; closes on
// an outside click or Escape unless it is held open.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { DataText, Text, type TextKey } from "../i18n/Text";

interface MenuProps {
  x: number;
  y: number;
  onClose: () => void;
  // While true an outside click does not close the menu.
  holdOpen?: boolean;
  upwards?: boolean;
  children: ReactNode;
  testId?: string;
}

export function Menu({ x, y, onClose, holdOpen, upwards, children, testId }: MenuProps) {
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const outside = (event: MouseEvent) => {
      if (!holdOpen && box.current && !box.current.contains(event.target as Node)) onClose();
    };
    const key = (event: KeyboardEvent) => { if (event.key === "Escape") onClose(); };
    document.addEventListener("mousedown", outside);
    document.addEventListener("keydown", key);
    return () => {
      document.removeEventListener("mousedown", outside);
      document.removeEventListener("keydown", key);
    };
  }, [holdOpen, onClose]);
  const place = upwards ? { left: x, bottom: window.innerHeight - y } : { left: x, top: y };
  return (
    <div ref={box} role="menu" data-testid={testId} style={place}
      className="fixed z-50 max-w-[210px] min-w-40 rounded-md border border-slate-200 bg-white py-1 text-sm shadow-lg dark:border-slate-700 dark:bg-slate-800">
      {children}
    </div>
  );
}

type MenuNamespace = "common" | "history" | "contextMenus" | "specialCopyPaste" | "pinned" | "menus";

// A menu label: a text of the menu's namespace, the user's own text shown as
// it is (a tab or board name), or a value from a table that may have a text.
export type MenuLabel<N extends MenuNamespace = "contextMenus"> = TextKey<N> | { plain: string } | { data: string };

function LabelText<N extends MenuNamespace>({ label, ns, values }: { label: MenuLabel<N>; ns: N; values?: Record<string, unknown> }) {
  if (typeof label === "string") return <Text<N> ns={ns} k={label} values={values} />;
  return "plain" in label ? label.plain : <DataText ns={ns} value={label.data} />;
}


interface ItemProps<N extends MenuNamespace> {
  label: NoInfer<MenuLabel<N>>;
  ns?: N;
  values?: Record<string, unknown>;
  onSelect?: () => void;
  disabled?: boolean;
  badge?: ReactNode;
  danger?: boolean;
  checked?: boolean;
}

export function MenuItem<N extends MenuNamespace = "contextMenus">({ label, ns, values, onSelect, disabled, badge, danger, checked }: ItemProps<N>) {
  return (
    <button type="button" role={checked === undefined ? "menuitem" : "menuitemcheckbox"} aria-checked={checked}
      disabled={disabled} onClick={onSelect}
      className={`flex w-full items-center gap-2 px-3 py-1 text-left disabled:opacity-50 ${danger ? "bg-red-500 text-white" : "hover:bg-slate-100 dark:hover:bg-slate-700"}`}>
      {checked !== undefined && <span className="w-3">{checked ? "✓" : ""}</span>}
      <span className="flex-1 truncate"><LabelText<N> ns={ns ?? ("contextMenus" as N)} label={label} values={values} /></span>
      {badge !== undefined && <span className="rounded bg-slate-200 px-1 text-[10px] text-slate-600 dark:bg-slate-600 dark:text-slate-200">{badge}</span>}
    </button>
  );
}

export function MenuSeparator() {
  return <div role="separator" className="my-1 h-px bg-slate-200 dark:bg-slate-700" />;
}

export function MenuCaption<N extends MenuNamespace = "contextMenus">({ label, ns }: { label: NoInfer<MenuLabel<N>>; ns?: N }) {
  return <div className="px-3 py-1 text-xs text-slate-400"><LabelText<N> ns={ns ?? ("contextMenus" as N)} label={label} /></div>;
}

export function SubMenu<N extends MenuNamespace = "contextMenus">({ label, ns, badge, children }: { label: NoInfer<MenuLabel<N>>; ns?: N; badge?: ReactNode; children: ReactNode }) {
  const [open, setOpen] = useState(false);
  return (
    <div role="none" className="relative" onMouseEnter={() => setOpen(true)} onMouseLeave={() => setOpen(false)}>
      <button type="button" role="menuitem" aria-haspopup="menu" aria-expanded={open} onClick={() => setOpen(!open)}
        className="flex w-full items-center gap-2 px-3 py-1 text-left hover:bg-slate-100 dark:hover:bg-slate-700">
        <span className="flex-1 truncate"><LabelText<N> ns={ns ?? ("contextMenus" as N)} label={label} /></span>
        {badge !== undefined && <span className="rounded bg-slate-200 px-1 text-[10px] dark:bg-slate-600">{badge}</span>}
        <span aria-hidden>›</span>
      </button>
      {open && (
        <div role="menu" className="absolute top-0 left-full z-50 max-h-72 min-w-40 overflow-auto rounded-md border border-slate-200 bg-white py-1 shadow-lg dark:border-slate-700 dark:bg-slate-800">
          {children}
        </div>
      )}
    </div>
  );
}
