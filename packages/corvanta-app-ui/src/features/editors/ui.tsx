// Small controls shared by the editors.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";

export function Button({ children, onClick, disabled, tone = "plain", title, testId }: {
  children: ReactNode; onClick?: (event: React.MouseEvent<HTMLButtonElement>) => void; disabled?: boolean; tone?: "plain" | "primary" | "danger"; title?: string; testId?: string;
}) {
  const look = tone === "primary" ? "bg-sky-600 text-white hover:bg-sky-700" : tone === "danger"
    ? "bg-red-600 text-white hover:bg-red-700" : "bg-slate-100 text-slate-700 hover:bg-slate-200 dark:bg-slate-700 dark:text-slate-100";
  return (
    <button type="button" title={title} aria-label={title} data-testid={testId} disabled={disabled} onClick={onClick}
      className={`rounded px-2 py-1 text-xs font-medium disabled:opacity-50 ${look}`}>{children}</button>
  );
}

export function Switch({ on, onChange, title: given }: { on: boolean; onChange: (on: boolean) => void; title?: string }) {
  const { t } = useTranslation("dashboard");
  const title = given ?? t("Enable / Disable");
  return (
    <button type="button" role="switch" aria-checked={on} title={title} aria-label={title} onClick={() => onChange(!on)}
      className={`h-4 w-7 rounded-full p-0.5 ${on ? "bg-sky-600" : "bg-slate-300"}`}>
      <span className={`block h-3 w-3 rounded-full bg-white transition ${on ? "translate-x-3" : ""}`} />
    </button>
  );
}

export function TextInput({ value, onChange, placeholder, secret, testId, onBlur, disabled }: {
  value: string; onChange: (value: string) => void; placeholder?: string; secret?: boolean; testId?: string; onBlur?: () => void; disabled?: boolean;
}) {
  const { t } = useTranslation("dashboard");
  const [shown, setShown] = useState(false);
  return (
    <span className="flex flex-1 items-center gap-1">
      <input value={value} placeholder={placeholder} aria-label={placeholder} data-testid={testId} onBlur={onBlur} disabled={disabled}
        type={secret && !shown ? "password" : "text"} spellCheck={false} autoComplete="off"
        onChange={(event) => onChange(event.target.value)}
        className="min-w-0 flex-1 rounded border border-slate-300 bg-white px-2 py-1 text-sm disabled:opacity-50 dark:border-slate-600 dark:bg-slate-900" />
      {secret && <Button title={t(shown ? "Hide" : "Show")} onClick={() => setShown(!shown)}>{t(shown ? "Hide" : "Show")}</Button>}
    </span>
  );
}

// A choice list; `onChange` receives the chosen value.
export function Choice<T extends string>({ value, options, onChange, title }: {
  value: T | ""; options: readonly { value: T; label: string }[]; onChange: (value: T) => void; title: string;
}) {
  return (
    <select value={value} title={title} aria-label={title} onChange={(event) => onChange(event.target.value as T)}
      className="rounded border border-slate-300 bg-white px-1 py-0.5 text-xs dark:border-slate-600 dark:bg-slate-900">
      {value === "" && <option value="">{title}</option>}
      {options.map((option) => <option key={option.value} value={option.value}>{option.label}</option>)}
    </select>
  );
}

export function Validity({ valid, good, bad }: { valid: boolean | null; good: string; bad: string }) {
  if (valid === null) return null;
  return <p className={`text-xs ${valid ? "text-green-600" : "text-amber-600"}`} data-testid="validity">{valid ? good : bad}</p>;
}

// Calls `run` once the value has stopped changing for `delay` ms.
export function useSettled<T>(value: T, delay: number, run: (value: T) => void) {
  const latest = useRef(run);
  useEffect(() => {
    latest.current = run;
  });
  useEffect(() => {
    const timer = setTimeout(() => latest.current(value), delay);
    return () => clearTimeout(timer);
  }, [value, delay]);
}

export function Confirm({ text, confirmLabel, onConfirm, onCancel, detail }: {
  text: string; confirmLabel: string; onConfirm: () => void; onCancel: () => void; detail?: string;
}) {
  const { t } = useTranslation("dashboard");
  return (
    <div role="alertdialog" data-testid="editor-confirm" className="fixed inset-0 z-50 flex items-center justify-center bg-black/30">
      <div className="w-80 rounded-lg bg-white p-4 shadow-xl dark:bg-slate-800">
        <p className="text-sm text-slate-800 dark:text-slate-100">{text}</p>
        {detail && <p className="mt-1 text-xs text-slate-500">{detail}</p>}
        <div className="mt-3 flex justify-end gap-2">
          <Button onClick={onCancel}>{t("Cancel")}</Button>
          <Button tone="primary" onClick={onConfirm} testId="confirm-button">{confirmLabel}</Button>
        </div>
      </div>
    </div>
  );
}

export function Section({ title, children, actions }: { title: string; children: ReactNode; actions?: ReactNode }) {
  return (
    <section className="mt-2 rounded border border-slate-200 p-2 dark:border-slate-700">
      <header className="mb-1 flex items-center gap-2 text-xs font-semibold text-slate-600 dark:text-slate-300">
        <span className="flex-1">{title}</span>{actions}
      </header>
      {children}
    </section>
  );
}
