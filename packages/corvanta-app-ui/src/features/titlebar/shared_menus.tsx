// Menu parts both bars carry: capture switches, paste delay, colour theme,
// font size and language.
import { useBarServices } from "./bar_services";
import { Text, type TextKey } from "../../i18n/Text";
import { plainSetters, useSettings } from "../../state/settings";
import type { ThemeMode } from "../../state/theme_store";
import { stepFontSize, uiStore, useUi, type FontSize } from "../../state/ui_store";
import { Badge, CheckItem, ChoiceItem, Item, RadioGroup, RadioItem, Separator, Sub } from "../../components/MenuKit";
import { Flag } from "../../i18n/Flag";

export const PASTE_DELAYS = [1, 2, 3, 4, 5] as const;
const RADIO = "flex cursor-default items-center gap-2 rounded px-2 py-1 outline-none select-none data-[highlighted]:bg-slate-100 dark:data-[highlighted]:bg-slate-700";

export function CaptureHistoryItems() {
  const isHistoryEnabled = useSettings((state) => state.isHistoryEnabled);
  const autoUpdate = useSettings((state) => state.isHistoryAutoUpdateOnCaputureEnabled);
  return (
    <>
      <CheckItem label="Enable Capture History" hint="CTRL+H" checked={isHistoryEnabled} onSelect={() => void plainSetters.setIsHistoryEnabled(!isHistoryEnabled)} />
      <CheckItem label="Auto Update on Capture" hint="CTRL+A" checked={autoUpdate}
        onSelect={() => void plainSetters.setIsHistoryAutoUpdateOnCaputureEnabled(!autoUpdate)} />
    </>
  );
}

export function PasteDelaySub() {
  const delay = useSettings((state) => state.copyPasteDelay);
  return (
    <Sub label="Paste Delay..." badge={<Badge>{delay}s</Badge>}>
      <RadioGroup value={String(delay)} onValueChange={(value) => void plainSetters.setCopyPasteDelay(Number(value))}>
        {PASTE_DELAYS.map((seconds) => (
          <RadioItem key={seconds} value={String(seconds)} className={RADIO}>
            <span className="w-4">{delay === seconds ? "•" : ""}</span>
            <Text ns="navbar" k="{{count}} seconds" count={seconds} />
          </RadioItem>
        ))}
      </RadioGroup>
    </Sub>
  );
}

const THEMES: { mode: ThemeMode; label: TextKey<"navbar"> }[] = [
  { mode: "light", label: "Theme:::Light" }, { mode: "dark", label: "Theme:::Dark" }, { mode: "system", label: "Theme:::System" },
];

export function ThemeSub() {
  const { theme: { mode }, setThemeMode } = useBarServices();
  return (
    <Sub label="Color Theme">
      {THEMES.map((theme) => <CheckItem key={theme.mode} label={theme.label} checked={mode === theme.mode} onSelect={() => setThemeMode(theme.mode)} />)}
    </Sub>
  );
}

// Which font-size entries are disabled at the current size.
export function fontSizeLimits(size: FontSize) {
  return { increase: size === "125%", decrease: size === "85%", reset: size === "100%" };
}

export function FontSizeItems() {
  const size = useUi((state) => state.fontSize);
  const limits = fontSizeLimits(size);
  const step = (to: "up" | "down" | "reset") => uiStore.getState().set({ fontSize: stepFontSize(uiStore.getState().fontSize, to) });
  return (
    <>
      <Item label="Increase UI Font Size" disabled={limits.increase} onSelect={() => step("up")} />
      <Item label="Decrease UI Font Size" disabled={limits.decrease} onSelect={() => step("down")} />
      <Item label="Reset Font Size" disabled={limits.reset} onSelect={() => step("reset")} />
    </>
  );
}

export function LanguageSub() {
  const current = useSettings((state) => state.userSelectedLanguage) || "en";
  const { changeLanguage, languages } = useBarServices();
  return (
    <Sub label="Language">
      {languages.map((language) => (
        <ChoiceItem key={language.code} checked={language.code === current} className={`${RADIO} ${language.code === current ? "font-semibold" : ""}`}
          onSelect={() => void changeLanguage(language.code)}>
          <span className="w-5"><Flag language={language} /></span>{language.name}
        </ChoiceItem>
      ))}
    </Sub>
  );
}

export { Separator };
