import { useEffect } from "react";
import { Text, type TextKey } from "../../../i18n/Text";
import { plainSetters, setHistoryPreviewLineLimit, setOption, setterName, useSettings, type SettingKey } from "../../../state/settings";
import { BUTTON, FIELD, ScreenFrame, SettingCard } from "../card_parts";
import { ClearCards } from "./ClearCards";
import { DetectionCards } from "./DetectionCards";
import { ListCard } from "./ListCard";
import { lengthFromField } from "./rules";
import { SpecialCopyPasteCard } from "./SpecialCopyPasteCard";

type BoolOwnKey = "isHistoryAutoUpdateOnCaputureEnabled" | "isHistoryAutoTrimOnCaputureEnabled" | "isImageCaptureDisabled"
  | "isAutoFavoriteOnDoubleCopyEnabled" | "isAutoGenerateLinkCardsEnabled" | "isAutoPreviewLinkCardsEnabled";

const SWITCH_CARDS: Array<[TextKey<"settings">, BoolOwnKey, TextKey<"settings">]> = [
  ["Auto-Update on Capture", "isHistoryAutoUpdateOnCaputureEnabled", "Enable auto update on capture"],
  ["Auto-Trim Spaces on Capture", "isHistoryAutoTrimOnCaputureEnabled", "Enable auto trim spaces on history capture"],
  ["Disable Image Capture", "isImageCaptureDisabled", "Disable capturing and storing images from clipboard"],
  ["Auto-Star on Double Copy", "isAutoFavoriteOnDoubleCopyEnabled", "Add a star to the copied text when you copy it twice within 1 second. This allows you to quickly add copied text or links to your favorites and easily find it in the clipboard history."],
];
const LINK_CARDS: Array<[TextKey<"settings">, BoolOwnKey, TextKey<"settings">]> = [
  ["Auto-Generate Link Card Preview", "isAutoGenerateLinkCardsEnabled", "Automatically create link card preview in the clipboard history. This allows to quickly view website details without opening or pasting the link."],
  ["Auto-Preview Link on Hover", "isAutoPreviewLinkCardsEnabled", "Create a preview card on link hover in the clipboard history. This allows you to preview the link before opening or pasting it."],
];

function SwitchCard({ title, setting, text }: { title: TextKey<"settings">; setting: BoolOwnKey; text: TextKey<"settings"> }) {
  const on = useSettings((state) => state[setting]);
  return <SettingCard title={title} text={text} toggle={{ checked: on, onChange: (value) => void plainSetters[setterName(setting)](value) }} />;
}

function LengthField({ label, setting }: { label: TextKey<"settings">; setting: "clipTextMinLength" | "clipTextMaxLength" }) {
  const value = useSettings((state) => state[setting]);
  const write = (next: number) => void plainSetters[setterName(setting)](next);
  return (
    <label className="flex flex-col text-xs"><Text ns="settings" k={label} />
      <input type="number" min={0} className={FIELD} value={value} data-testid={setting}
        onChange={(event) => { const next = lengthFromField(event.target.value); if (next !== null) write(next); }}
        onBlur={() => { if (value < 0) write(0); }} />
    </label>
  );
}

function LengthCard() {
  const min = useSettings((state) => state.clipTextMinLength);
  const max = useSettings((state) => state.clipTextMaxLength);
  return (
    <SettingCard title="Capture History Text Length Limits" text="This option lets you customize the minimum and maximum length of text that can be captured in the clipboard history. Setting either value to 0 makes that limit unlimited.">
      <div className="flex items-end gap-3">
        <LengthField label="Minimum length" setting="clipTextMinLength" />
        <LengthField label="Maximum length" setting="clipTextMaxLength" />
        <button type="button" className={BUTTON} disabled={min === 0 && max === 5000}
          onClick={() => { void plainSetters.setClipTextMinLength(0); void plainSetters.setClipTextMaxLength(5000); }}><Text k="Reset" /></button>
      </div>
    </SettingCard>
  );
}

function PreviewLinesCard() {
  const limit = useSettings((state) => state.historyPreviewLineLimit);
  const on = limit !== null;
  return (
    <SettingCard title="History Item Preview Max Lines" text="Set the maximum number of lines to display in the preview of a history item"
      toggle={{ checked: on, onChange: (value) => void setHistoryPreviewLineLimit(value ? 5 : null) }}>
      {on && (
        <div className="flex items-end gap-3">
          <label className="flex flex-col text-xs"><Text ns="settings" k="Preview Max Lines" />
            <input type="number" min={1} max={20} className={FIELD} value={limit ?? ""} data-testid="historyPreviewLineLimit"
              onChange={(event) => {
                const text = event.target.value.trim();
                const next = Number.parseInt(text, 10);
                if (text === "") void setHistoryPreviewLineLimit(null);
                else if (next >= 1 && next <= 20) void setHistoryPreviewLineLimit(next);
              }} />
          </label>
          <button type="button" className={BUTTON} onClick={() => void setHistoryPreviewLineLimit(null)}><Text k="Reset" /></button>
        </div>
      )}
    </SettingCard>
  );
}

function CaptureCards() {
  const skipSame = useSettings((state) => state.isSkipSameTextCopyEnabled);
  return (
    <>
      <LengthCard />
      <PreviewLinesCard />
      {SWITCH_CARDS.map(([title, setting, text]) => <SwitchCard key={setting} title={title} setting={setting} text={text} />)}
      <SettingCard title="Skip a Second Copy of the Same Text" id="isSkipSameTextCopyEnabled"
        text="Some apps, such as Joplin, copy a text twice: as plain text, and right after that with Markdown signs. When this is on, the second one is not added to the history."
        toggle={{ checked: skipSame, onChange: (value) => void setOption("isSkipSameTextCopyEnabled" satisfies SettingKey, value) }} />
      {LINK_CARDS.map(([title, setting, text]) => <SwitchCard key={setting} title={title} setting={setting} text={text} />)}
      <ListCard title="Excluded Apps List" listKey="historyExclusionAppList" switchKey="isExclusionAppListEnabled"
        text="Applications listed below will not have their copy to clipboard action captured in clipboard history. Case insensitive."
        label="List each application name or window identifier on a new line." />
      <ListCard title="Stop Words List" listKey="historyExclusionList" switchKey="isExclusionListEnabled"
        text="Words or sentences listed below will not be captured in clipboard history if found in the copied text. Case insensitive."
        label="List each word or sentence on a new line." />
      <ListCard title="Auto Masking Words List" listKey="autoMaskWordsList" switchKey="isAutoMaskWordsListEnabled" masked
        text="Sensitive words or sentences listed below will automatically be masked if found in the copied text. Case insensitive."
        label="List each word or sentence on a new line." />
      <DetectionCards />
    </>
  );
}

// Scrolls to the element the address names (e.g. "#specialCopyPasteHistory").
function useFragmentScroll() {
  useEffect(() => {
    const id = location.hash.slice(1);
    if (!id) return;
    const timer = setTimeout(() => document.getElementById(id)?.scrollIntoView?.({ behavior: "smooth" }), 400);
    return () => clearTimeout(timer);
  }, []);
}

export default function HistorySettings() {
  const capture = useSettings((state) => state.isHistoryEnabled);
  useFragmentScroll();
  return (
    <ScreenFrame title="Clipboard History Settings">
      <SettingCard title="Capture History" text="Enable history capture"
        toggle={{ checked: capture, onChange: (value) => void plainSetters.setIsHistoryEnabled(value) }} />
      {capture && <CaptureCards />}
      <ClearCards />
      <SpecialCopyPasteCard />
    </ScreenFrame>
  );
}
