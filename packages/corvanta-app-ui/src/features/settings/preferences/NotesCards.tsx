import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Text, type TextKey } from "../../../i18n/Text";
import { plainSetters, setDefaultNoteIconType, setIsNoteIconsEnabled, setOption, setterName, useSettings, type SettingKey } from "../../../state/settings";
import { BUTTON, FIELD, SettingCard, SettingRow } from "../card_parts";
import { DateWordsCard } from "./DateWordsCard";
import { TemplatesCard } from "./TemplatesCard";
import { NoteCard, useHoverDelay } from "../../clips";
import { clampDimension, delayLabel, HOVER_DELAYS_MS, NOTE_SIZES } from "./rules";

function HoverDelayCard() {
  const on = useSettings((state) => state.isClipNotesHoverCardsEnabled);
  const delay = useSettings((state) => state.clipNotesHoverCardsDelayMS);
  return (
    <SettingCard title="Enable Clip Title Hover Show with Delay" toggle={{ checked: on, onChange: (value) => void plainSetters.setIsClipNotesHoverCardsEnabled(value) }}
      text="This option lets you control the display and timing of hover notes on clips. You can choose to show notes instantly or with a delay to prevent unintended popups.">
      <div className="flex flex-wrap gap-1">
        {HOVER_DELAYS_MS.map((ms) => (
          <button key={ms} type="button" disabled={!on} aria-pressed={ms === delay} className={`${BUTTON} ${ms === delay ? "bg-sky-100 dark:bg-sky-900/40" : ""}`}
            onClick={() => void plainSetters.setClipNotesHoverCardsDelayMS(ms)}>{delayLabel(ms)}</button>
        ))}
        <button type="button" className={BUTTON} disabled={!on || delay === 2000} onClick={() => void plainSetters.setClipNotesHoverCardsDelayMS(2000)}><Text ns="settings" k="Reset" /></button>
      </div>
    </SettingCard>
  );
}

function DimensionField({ label, value, min, max, write }: { label: TextKey<"settings">; value: number; min: number; max: number; write: (n: number) => void }) {
  const [text, setText] = useState<string | null>(null);
  return (
    <label className="flex flex-col text-xs"><Text ns="settings" k={label} />
      <input type="number" min={min} max={max} step={20} className={FIELD} value={text ?? value} data-testid={label}
        onChange={(event) => { setText(event.target.value); const n = Number(event.target.value); if (n) write(n); }}
        onBlur={() => { const n = clampDimension(Number(text ?? value), min, max); setText(null); if (n !== value) write(n); }} />
    </label>
  );
}

// Hovering the link shows a long note in a popup of the current size, after the current delay.
function NotePreview({ width, height }: { width: number; height: number }) {
  const { t } = useTranslation("settings");
  const delay = useSettings((state) => state.clipNotesHoverCardsDelayMS);
  const hover = useHoverDelay(true, delay);
  return (
    <span className="relative inline-block">
      <button type="button" className="text-xs text-sky-700 underline dark:text-sky-400" data-testid="note-preview-link"
        onMouseEnter={hover.enter} onMouseLeave={hover.leave} onFocus={hover.enter} onBlur={hover.leave}>
        {t("Preview current popup size on hover.")}
      </button>
      {hover.shown && <NoteCard text={t("notePreviewSample", { width, height })} />}
    </span>
  );
}

function NoteSizeCard() {
  const width = useSettings((state) => state.clipNotesMaxWidth);
  const height = useSettings((state) => state.clipNotesMaxHeight);
  const setSize = (w: number, h: number) => { void plainSetters.setClipNotesMaxWidth(w); void plainSetters.setClipNotesMaxHeight(h); };
  const preset = NOTE_SIZES.find((size) => size.width === width && size.height === height);
  return (
    <SettingCard title="Clip Notes Popup Maximum Dimensions" text="This option lets you customize the maximum width and height of the popup that displays clip notes, ensuring it fits comfortably within your desired size.">
      <NotePreview width={width} height={height} />
      <div className="mt-2 flex flex-wrap items-end gap-2">
        {NOTE_SIZES.map((size) => (
          <button key={size.name} type="button" aria-pressed={preset === size} className={`${BUTTON} ${preset === size ? "bg-sky-100 dark:bg-sky-900/40" : ""}`}
            onClick={() => setSize(size.width, size.height)}><Text ns="settings" k={size.name} /></button>
        ))}
        <button type="button" aria-pressed={!preset} className={`${BUTTON} ${preset ? "" : "bg-sky-100 dark:bg-sky-900/40"}`} onClick={() => { if (preset) setSize(440, 240); }}>
          <Text ns="settings" k="Custom" />
        </button>
        <DimensionField label="Maximum width" value={width} min={100} max={800} write={(n) => void plainSetters.setClipNotesMaxWidth(n)} />
        <DimensionField label="Maximum height" value={height} min={100} max={600} write={(n) => void plainSetters.setClipNotesMaxHeight(n)} />
        <button type="button" className={BUTTON} disabled={width === 220 && height === 120} onClick={() => setSize(220, 120)}><Text ns="settings" k="Reset" /></button>
      </div>
    </SettingCard>
  );
}

const QUICK_ROWS: Array<[TextKey<"settings">, SettingKey, TextKey<"settings">]> = [
  ["Copy items only (no auto-paste)", "isQuickPasteCopyOnly", "When enabled, clicking or pressing Enter on items in Quick Paste window will only copy them to clipboard without automatically pasting."],
  ["Single Click Copy/Paste action", "isSingleClickToCopyPasteQuickWindow", "When enabled, single click will copy/paste items in Quick Paste window. If global single click is also enabled, both settings work together."],
  ["Auto-close window after action", "isQuickPasteAutoClose", "When enabled, the Quick Paste window will automatically close after copying or pasting an item."],
  ["Do not open links with a click", "isQuickPastePlainLinks", "When enabled, links, emails and videos look and act like plain text in the Quick Paste window. A click only selects or pastes the item. Hold Ctrl, or Command on a Mac, to open them."],
];

function QuickRow({ title, setting, text }: { title: TextKey<"settings">; setting: SettingKey; text: TextKey<"settings"> }) {
  const on = useSettings((state) => state[setting]) === true;
  const write = (value: boolean) => {
    if (setting === "isQuickPastePlainLinks") return setOption(setting, value);
    const setters = plainSetters as unknown as Record<string, (v: boolean) => Promise<void>>;
    return setters[setterName(setting)](value);
  };
  return <SettingRow title={title} text={text} checked={on} onChange={(value) => void write(value)} />;
}

const NOTE_ICONS: Array<[string, TextKey<"contextMenus">]> = [["MessageSquareText", "Message"], ["FileText", "File"], ["BookOpenText", "Book"], ["Contact", "Contact"], ["NotebookPen", "Notebook"]];

function NoteIconsCard() {
  const on = useSettings((state) => state.isNoteIconsEnabled);
  const type = useSettings((state) => state.defaultNoteIconType);
  return (
    <SettingCard title="Show Note Icons on Clips" toggle={{ checked: on, onChange: (value) => void setIsNoteIconsEnabled(value) }}
      text="Display persistent icons on clips that have notes to improve visual organization and make notes easier to discover.">
      {on && (
        <div className="flex flex-col gap-1">
          <p className="text-xs"><Text ns="settings" k="Default Note Icon Type" /></p>
          <div className="flex gap-1">
            {NOTE_ICONS.map(([id, label]) => (
              <button key={id} type="button" aria-pressed={type === id} className={`${BUTTON} ${type === id ? "bg-sky-100 dark:bg-sky-900/40" : ""}`}
                onClick={() => void setDefaultNoteIconType(id)}><Text ns="contextMenus" k={label} /></button>
            ))}
          </div>
          <p className="text-xs text-slate-500"><Text ns="settings" k="This sets the default icon type for new clips with notes. You can customize individual clips via the context menu." /></p>
        </div>
      )}
    </SettingCard>
  );
}

export function NotesCards() {
  return (
    <>
      <HoverDelayCard />
      <NoteSizeCard />
      <SettingCard title="Quick Paste Window Options" text="Configure the behavior of the Quick Paste window when selecting items">
        {QUICK_ROWS.map(([title, setting, text]) => <QuickRow key={setting} title={title} setting={setting} text={text} />)}
      </SettingCard>
      <NoteIconsCard />
      <TemplatesCard />
      <DateWordsCard />
    </>
  );
}
