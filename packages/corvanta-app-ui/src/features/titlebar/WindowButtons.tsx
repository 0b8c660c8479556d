// The window buttons at the right end of a bar.
import { Minus, Pin, PinOff, Square } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useBarServices } from "./bar_services";

export function BarButton({ label, id, onClick, children }: { label: string; id?: string; onClick: () => void; children: ReactNode }) {
  const { t } = useTranslation("navbar");
  const text = t(label, { defaultValue: label });
  return (
    <button type="button" id={id} aria-label={text} title={text} onClick={onClick} data-bar-control
      className="relative flex h-8 w-8 items-center justify-center rounded hover:bg-slate-300/60 dark:hover:bg-slate-700">
      {children}
    </button>
  );
}

export const MinimizeIcon = () => <Minus size={15} />;
export const MaximizeIcon = () => <Square size={13} />;
export function CloseIcon() {
  const { CloseIcon: Close } = useBarServices();
  return <Close size={16} />;
}
export const PinIcon = ({ pinned }: { pinned: boolean }) => (pinned ? <PinOff size={15} /> : <Pin size={15} />);
