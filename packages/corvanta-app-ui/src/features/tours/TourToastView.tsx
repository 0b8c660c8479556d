import { useEffect } from "react";
import { X } from "lucide-react";
import { Text } from "../../i18n/Text";
import { closeTourToast, useTourToast } from "./tour_toast";
import { plainText, useTextLanguage } from "../../i18n/plain_text";

const BUTTON = "rounded px-3 py-1 text-xs font-medium";

export function TourToastView() {
  useTextLanguage();
  const toast = useTourToast();
  useEffect(() => {
    if (!toast || toast.duration === null) return;
    const timer = setTimeout(() => closeTourToast(toast.kind), toast.duration);
    return () => clearTimeout(timer);
  }, [toast]);
  if (!toast) return null;
  return (
    <div role="status" data-tour-toast={toast.kind}
      className="fixed right-4 bottom-4 z-[10001] max-w-sm rounded-lg bg-slate-800 px-4 py-3 text-sm text-white shadow-lg">
      <div className="flex items-start gap-3">
        <div className="flex-1">
          <p className="font-semibold"><Text ns="tours" k={toast.title} /></p>
          {toast.lines.map((line) => <p key={line} className="mt-1 text-slate-300"><Text ns="tours" k={line} /></p>)}
        </div>
        <button type="button" aria-label={plainText("common", "Close")} onClick={() => closeTourToast()} className="text-slate-400 hover:text-white">
          <X size={16} />
        </button>
      </div>
      <div className="mt-3 flex flex-wrap justify-end gap-2">
        {toast.buttons.map((button, index) => (
          <button key={button.label} type="button" className={`${BUTTON} ${index === 0 ? "bg-sky-600 hover:bg-sky-500" : "bg-slate-700 hover:bg-slate-600"}`}
            onClick={() => { closeTourToast(); button.run?.(); }}>
            <Text ns="tours" k={button.label} />
          </button>
        ))}
      </div>
    </div>
  );
}
