import { useState } from "react";
import { Text, type TextKey } from "../../../i18n/Text";
import { setOption, useSettings } from "../../../state/settings";
import { FIELD, SettingCard } from "../card_parts";
import { DATE_FORMATS, DATE_WORDS, formatMoment, momentOf, previewWord, TIME_FORMATS, type Moment } from "../../../entities/clips/date_words";

function FormatChoice({ label, value, formats, now, write }: {
  label: TextKey<"settings">; value: string; formats: readonly string[]; now: Moment; write: (format: string) => void;
}) {
  return (
    <label className="flex items-center gap-2 text-xs"><Text ns="settings" k={label} />
      <select className={FIELD} value={value} aria-label={label} onChange={(event) => write(event.target.value)}>
        {formats.map((format) => <option key={format} value={format}>{`${formatMoment(now, format)} (${format})`}</option>)}
      </select>
    </label>
  );
}

export function DateWordsCard() {
  const enabled = useSettings((state) => state.isDatePlaceholdersEnabled);
  const dateFormat = useSettings((state) => state.datePlaceholderFormat);
  const timeFormat = useSettings((state) => state.timePlaceholderFormat);
  // The moment the screen opened: the previews show what a copy would fill in.
  const [now] = useState(() => momentOf(new Date()));
  return (
    <SettingCard title="Date and Time in Clips" id="isDatePlaceholdersEnabled" toggle={{ checked: enabled, onChange: (value) => void setOption("isDatePlaceholdersEnabled", value) }}
      text="Write one of these words in a text clip, a template or a menu item, and the current date or time is filled in when you copy it. You can add a format after a colon. Clips with code and history items are not changed.">
      {enabled && (
        <div className="flex flex-col gap-2" data-testid="date-words">
          <ul className="text-xs">
            {DATE_WORDS.map((word) => (
              <li key={word}><code>{`{{${word}}}`}</code> → <span data-word={word}>{previewWord(word, { enabled, dateFormat, timeFormat }, now)}</span></li>
            ))}
          </ul>
          <FormatChoice label="Date format" value={dateFormat} formats={DATE_FORMATS} now={now} write={(format) => void setOption("datePlaceholderFormat", format)} />
          <FormatChoice label="Time format" value={timeFormat} formats={TIME_FORMATS} now={now} write={(format) => void setOption("timePlaceholderFormat", format)} />
        </div>
      )}
    </SettingCard>
  );
}
