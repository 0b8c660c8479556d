import { useTranslation } from "react-i18next";
import { Text } from "../../../i18n/Text";
import { plainSetters, setOption, useSettings } from "../../../state/settings";
import { FIELD, SettingCard, SettingRow } from "../card_parts";
import { applyHistoryLimit, groupDigits } from "./limit";
import { autoClearAmounts, CLEAR_UNITS, HISTORY_LIMITS } from "./rules";
import type { EnglishTexts } from "../../../i18n/locales/en";
import { plainText, useTextLanguage } from "../../../i18n/plain_text";

type CalendarWord = keyof EnglishTexts["calendar"];

const UNIT_WORDS: Record<string, [CalendarWord, CalendarWord, CalendarWord]> = {
  days: ["Days", "Day", "Days"], weeks: ["Weeks", "Week", "Weeks"], months: ["Months", "Month", "Months"], year: ["Years", "Year", "Years"],
};

function AutoClearCard() {
  useTextLanguage();
  const { t } = useTranslation("calendar");
  const on = useSettings((state) => state.isAutoClearSettingsEnabled);
  const unit = useSettings((state) => state.autoClearSettingsDurationType);
  const amount = useSettings((state) => state.autoClearSettingsDuration);
  const words = UNIT_WORDS[unit] ?? UNIT_WORDS.months;
  return (
    <SettingCard title="Auto-Clear Settings" text="Configure settings to automatically delete clipboard history items after a specified duration."
      toggle={{ checked: on, onChange: (value) => void plainSetters.setIsAutoClearSettingsEnabled(value) }}>
      {on && (
        <div className="flex flex-wrap items-center gap-2 text-sm">
          <Text ns="settings" k="Auto-delete clipboard history after" />
          <select className={FIELD} value={amount} aria-label={plainText("settings", "Amount")} data-testid="auto-clear-amount"
            onChange={(event) => void plainSetters.setAutoClearSettingsDuration(Number(event.target.value))}>
            {autoClearAmounts(unit).map((n) => <option key={n} value={n}>{n} {t(n === 1 ? words[1] : words[2])}</option>)}
          </select>
          <select className={FIELD} value={unit} aria-label={plainText("settings", "Unit")} data-testid="auto-clear-unit"
            onChange={(event) => { void plainSetters.setAutoClearSettingsDurationType(event.target.value); void plainSetters.setAutoClearSettingsDuration(1); }}>
            {CLEAR_UNITS.map((id) => <option key={id} value={id}>{t(UNIT_WORDS[id][0])}</option>)}
          </select>
        </div>
      )}
    </SettingCard>
  );
}

function HistoryLimitCard() {
  const { i18n } = useTranslation();
  const on = useSettings((state) => state.isHistoryLimitEnabled);
  const limit = useSettings((state) => state.historyLimit);
  const toggle = (value: boolean) => void (value ? applyHistoryLimit(limit, i18n.resolvedLanguage) : setOption("isHistoryLimitEnabled", false));
  const choose = (value: number) => void (on ? applyHistoryLimit(value, i18n.resolvedLanguage) : setOption("historyLimit", value));
  return (
    <SettingCard title="Maximum Number of History Items" id="isHistoryLimitEnabled" toggle={{ checked: on, onChange: toggle }}
      text="Delete the oldest items when the clipboard history has more than this number. Pinned and starred items are only kept if that is turned on below, and then they do not count.">
      <label className="flex w-48 flex-col text-xs"><Text ns="settings" k="Number of items" />
        <select className={FIELD} value={limit} data-testid="history-limit" onChange={(event) => choose(Number(event.target.value))}>
          {HISTORY_LIMITS.map((n) => <option key={n} value={n}>{groupDigits(n, i18n.resolvedLanguage)}</option>)}
        </select>
      </label>
    </SettingCard>
  );
}

export function ClearCards() {
  const keepPinned = useSettings((state) => state.isKeepPinnedOnClearEnabled);
  const keepStarred = useSettings((state) => state.isKeepStarredOnClearEnabled);
  return (
    <>
      <AutoClearCard />
      <HistoryLimitCard />
      <SettingCard title="Keep Items on Clear" text="Configure which items to preserve when clearing clipboard history (both manual and auto-clear operations).">
        <SettingRow title="Keep Pinned Items" text="Preserve pinned items when clearing history" checked={keepPinned}
          onChange={(value) => void plainSetters.setIsKeepPinnedOnClearEnabled(value)} />
        <SettingRow title="Keep Starred Items" text="Preserve starred items when clearing history" checked={keepStarred}
          onChange={(value) => void plainSetters.setIsKeepStarredOnClearEnabled(value)} />
      </SettingCard>
    </>
  );
}
