// A language's flag: a small bundled picture where the flag font has none
// that fits, otherwise its emoji, drawn by the bundled country-flag font.
import type { Language } from "./languages";
import ja from "./flags/ja.svg";
import nl from "./flags/nl.svg";
import ptBR from "./flags/ptBR.svg";
import zhTW from "./flags/zhTW.svg";

const PICTURES: Record<string, string> = { nl, ptBR, ja, zhTW };

export function Flag({ language, className = "" }: { language: Language; className?: string }) {
  const picture = PICTURES[language.code];
  if (picture) return <img src={picture} alt="" aria-hidden width={18} height={12} data-flag={language.code} className={`inline-block h-3 w-[18px] rounded-[2px] align-[-1px] ${className}`} />;
  return <span aria-hidden className={className}>{language.flag}</span>;
}
