import { useEffect } from "react";
import { X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { DEFAULT_TOAST_MS, dismissToast, usePage } from "../state/page_state";

// One toast at a time, the first of the queue.
export function Toasts() {
  const toast = usePage((state) => state.toasts[0]);
  const { t } = useTranslation();

  useEffect(() => {
    if (!toast) return;
    const timer = setTimeout(() => dismissToast(toast.id), toast.duration ?? DEFAULT_TOAST_MS);
    return () => clearTimeout(timer);
  }, [toast]);

  if (!toast) return null;
  return (
    <div role="status" data-variant={toast.variant} className={`fixed right-4 bottom-4 z-50 max-w-sm rounded-lg px-4 py-3 text-sm break-words text-white shadow-lg ${toast.variant === "destructive" ? "bg-red-700" : "bg-slate-800"}`}>
      <div className="flex items-start gap-3">
        <div className="flex-1">
          <p className="font-semibold">{toast.title}</p>
          {toast.description && <p className="mt-1 text-slate-300">{toast.description}</p>}
          {toast.action && (
            <button type="button" className="mt-2 rounded border border-white/40 px-2 py-0.5 text-xs hover:bg-white/10"
              onClick={() => { toast.action?.run(); dismissToast(toast.id); }}>{toast.action.label}</button>
          )}
        </div>
        <button type="button" aria-label={t("Close")} onClick={() => dismissToast(toast.id)} className="text-slate-400 hover:text-white">
          <X size={16} />
        </button>
      </div>
    </div>
  );
}
