// One label of an entry's strip (from `rowLabels`): a kind in the user's
// language; a detected language's name stays as the detector gave it.
import { Text, type TextKey } from "../../i18n/Text";

const LABEL_KEYS: Record<string, TextKey<"history">> = {
  Secret: "Secret", Video: "Video", Email: "Email", Link: "Link", Emoji: "Emoji", "Image Base64": "Image Base64",
};

export function EntryLabel({ label }: { label: string }) {
  const key = LABEL_KEYS[label];
  return <span className="rounded bg-slate-100 px-1 dark:bg-slate-700">{key ? <Text ns="history" k={key} /> : label}</span>;
}
