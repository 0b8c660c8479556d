// The colour dots and border widths of a board or a clip.
import { Text } from "../../i18n/Text";
import { COLOR_DOTS, COLORS } from "./styles";
import { useTranslation } from "react-i18next";

interface Props {
  color: string | null;
  borderWidth: number | null;
  widths: readonly number[];
  onChange: (fields: { color?: string; borderWidth?: number }) => void;
}

export function ColorBorderChooser({ color, borderWidth, widths, onChange }: Props) {
  const { t } = useTranslation("dashboard");
  return (
    <div className="flex flex-wrap items-center gap-1" title={t("Select Color")}>
      {COLORS.map((choice) => (
        <button key={choice} type="button" aria-label={choice} onClick={() => onChange({ color: choice })}
          className={`h-4 w-4 rounded-full border ${COLOR_DOTS[choice]} ${color === choice ? "ring-2 ring-offset-1" : ""}`} />
      ))}
      <span className="ml-2"><Text ns="dashboard" k="Border Width" /></span>
      {widths.map((width) => (
        <button key={width} type="button" onClick={() => onChange({ borderWidth: width })} className={`rounded px-1 ${borderWidth === width ? "bg-slate-300 dark:bg-slate-500" : ""}`}>{width}</button>
      ))}
    </div>
  );
}
