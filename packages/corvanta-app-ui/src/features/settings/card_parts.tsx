import type { ReactNode } from "react";
import { useNavigate } from "react-router";
import { Text, type TextKey } from "../../i18n/Text";
import type { Namespace } from "../../i18n/texts";
import { useUi } from "../../state/ui_store";

export function Switch({ checked, onChange, label, disabled = false, testId }: {
  checked: boolean; onChange: (on: boolean) => void; label: string; disabled?: boolean; testId?: string;
}) {
  return (
    <button type="button" role="switch" aria-checked={checked} aria-label={label} disabled={disabled} data-testid={testId}
      onClick={() => onChange(!checked)}
      className={`relative inline-flex h-5 w-9 shrink-0 items-center rounded-full transition-colors disabled:opacity-50 ${checked ? "bg-sky-600" : "bg-slate-300 dark:bg-slate-600"}`}>
      <span className={`inline-block h-4 w-4 rounded-full bg-white shadow transition-transform ${checked ? "translate-x-4" : "translate-x-0.5"}`} />
    </button>
  );
}

interface CardProps<N extends Namespace> {
  title: NoInfer<TextKey<N>>;
  ns?: N;
  // The identifier the settings search finds the card by (the title by default).
  id?: string;
  text?: NoInfer<TextKey<N>>;
  // A switch in the header; the card is dimmed while it is off.
  toggle?: { checked: boolean; onChange: (on: boolean) => void };
  children?: ReactNode;
}

// One bordered settings card with its title, text and optional switch.
export function SettingCard<N extends Namespace = "settings">({ title, ns, id, text, toggle, children }: CardProps<N>) {
  const dimmed = toggle && !toggle.checked;
  return (
    <div data-card data-setting={id ?? title} id={id === "CompactWindow" ? id : undefined} tabIndex={-1}
      className="mb-3 rounded-lg border border-slate-200 p-3 outline-none dark:border-slate-700">
      <div className={`flex items-center justify-between gap-3 ${dimmed ? "opacity-60" : ""}`}>
        <h4 className="text-sm font-semibold"><Text<N> ns={ns ?? ("settings" as N)} k={title} /></h4>
        {toggle && <Switch checked={toggle.checked} onChange={toggle.onChange} label={title} />}
      </div>
      {text && <p className={`mt-1 text-xs text-slate-600 dark:text-slate-400 ${dimmed ? "opacity-60" : ""}`}><Text<N> ns={ns ?? ("settings" as N)} k={text} /></p>}
      {children && <div className={`mt-2 ${dimmed ? "opacity-60" : ""}`}>{children}</div>}
    </div>
  );
}

export function BackButton() {
  const navigate = useNavigate();
  const returnRoute = useUi((state) => state.returnRoute);
  return (
    <button type="button" className="rounded border border-slate-300 px-3 py-1 text-sm dark:border-slate-600"
      onClick={() => void navigate(returnRoute || "/history", { replace: true })}>
      <Text k="Back" />
    </button>
  );
}

// A screen's title with "Back", its cards, and "Back" again at the end.
export function ScreenFrame<N extends Namespace = "settings">({ title, ns, children }: { title: NoInfer<TextKey<N>>; ns?: N; children: ReactNode }) {
  return (
    <div className="mx-auto max-w-3xl" data-testid="settings-screen">
      <div className="mb-3 flex items-center justify-between">
        <h3 className="text-lg font-semibold"><Text<N> ns={ns ?? ("settings" as N)} k={title} /></h3>
        <BackButton />
      </div>
      {children}
      <BackButton />
    </div>
  );
}

export const FIELD = "rounded border border-slate-300 bg-white px-2 py-1 text-sm dark:border-slate-600 dark:bg-slate-900";
export const BUTTON = "rounded border border-slate-300 px-2 py-1 text-sm disabled:opacity-50 dark:border-slate-600";

// A row with a switch inside a card, found by the search by its id or title.
export function SettingRow({ title, text, checked, onChange, id }: {
  title: TextKey<"settings">; text?: TextKey<"settings">; checked: boolean; onChange: (on: boolean) => void; id?: string;
}) {
  return (
    <div data-setting={id ?? title} className="flex items-center justify-between gap-3 py-1">
      <div>
        <p className="text-sm"><Text ns="settings" k={title} /></p>
        {text && <p className="text-xs text-slate-500"><Text ns="settings" k={text} /></p>}
      </div>
      <Switch checked={checked} onChange={onChange} label={title} />
    </div>
  );
}
