import { useEffect, useRef, useState } from "react";
import { plainSetters, setterName, useSettings } from "../../../state/settings";
import { Text, type TextKey } from "../../../i18n/Text";
import { SettingCard } from "../card_parts";
import { cleanListText, maskWords } from "./rules";

type ListKey = "historyExclusionAppList" | "historyExclusionList" | "autoMaskWordsList";
type SwitchKey = "isExclusionAppListEnabled" | "isExclusionListEnabled" | "isAutoMaskWordsListEnabled";

const WRITE_DELAY_MS = 300;

function writeList(key: ListKey, text: string) {
  return plainSetters[setterName(key)](cleanListText(text));
}

// A card with a switch and a list typed one entry per line, written cleaned
// 300 ms after the last change and when the area loses the focus.
export function ListCard({ title, text, label, listKey, switchKey, masked = false }: {
  title: TextKey<"settings">; text: TextKey<"settings">; label: TextKey<"settings">; listKey: ListKey; switchKey: SwitchKey; masked?: boolean;
}) {
  const stored = useSettings((state) => state[listKey]);
  const isReady = useSettings((state) => state.isAppReady);
  const on = useSettings((state) => state[switchKey]);
  // The text being edited; the stored text shows when there is none.
  const [draft, setDraft] = useState<string | null>(null);
  const [focused, setFocused] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const local = draft ?? (isReady ? stored : "");
  useEffect(() => () => { if (timer.current) clearTimeout(timer.current); }, []);
  const change = (value: string) => {
    setDraft(value);
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(() => void writeList(listKey, value), WRITE_DELAY_MS);
  };
  const rows = Math.min(15, Math.max(5, local.split("\n").length + 1));
  return (
    <SettingCard title={title} text={text} toggle={{ checked: on, onChange: (value) => void plainSetters[setterName(switchKey)](value) }}>
      <label className="block text-xs"><Text ns="settings" k={label} />
        <textarea rows={rows} disabled={!on} data-testid={`list-${listKey}`} spellCheck={false}
          value={masked && !focused ? maskWords(local) : local}
          onFocus={() => setFocused(true)}
          onBlur={() => {
            setFocused(false);
            if (timer.current) clearTimeout(timer.current);
            void writeList(listKey, local).then(() => setDraft(null));
          }}
          onChange={(event) => change(event.target.value)}
          className="mt-1 block w-full rounded border border-slate-300 bg-white p-2 font-mono text-sm disabled:opacity-60 dark:border-slate-600 dark:bg-slate-900" />
      </label>
    </SettingCard>
  );
}
