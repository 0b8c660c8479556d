// The toast of a source that failed the audio check: trust it and play, delete
// its entry or clip (armed first, like every delete), or leave it.
import { useEffect, useState } from "react";
import { ShieldAlert } from "lucide-react";
import { Text } from "../../i18n/Text";
import { cancelPrompt, deleteSource, trustAndPlay } from "./add_song";
import type { AddSongRequest } from "./player_store";

export const DELETE_ARM_MS = 3000;

const BUTTON = "rounded px-2.5 py-1 text-xs font-medium";

function DeleteButton({ request }: { request: AddSongRequest }) {
  const [armed, setArmed] = useState(false);
  useEffect(() => {
    if (!armed) return;
    const timer = setTimeout(() => setArmed(false), DELETE_ARM_MS);
    return () => clearTimeout(timer);
  }, [armed]);
  const label = armed ? "Click to Confirm" : "Delete";
  return (
    <button type="button" data-testid="audio-safety-delete" className={`${BUTTON} ${armed ? "bg-red-600 text-white" : "bg-red-100 text-red-800"}`}
      onClick={() => (armed ? void deleteSource(request) : setArmed(true))}>
      <Text ns="common" k={label} />
    </button>
  );
}

export function SafetyPrompt({ request }: { request: AddSongRequest }) {
  return (
    <div role="alert" data-testid="audio-safety-prompt"
      className="fixed right-4 bottom-4 z-50 w-96 max-w-[92vw] rounded-lg bg-slate-800 px-4 py-3 text-sm text-white shadow-lg">
      <p className="flex items-center gap-2 font-semibold text-amber-300">
        <ShieldAlert size={16} /><Text ns="common" k="Security Alert: MP3 Verification Failed" />
      </p>
      <p className="mt-1 text-slate-200">
        <Text ns="common" k="We couldn't confirm this file's safety. Failed ID3 tag verification and integrity check. MP3 files can potentially contain malware. Please be cautious." />
      </p>
      <p className="mt-1 text-slate-300"><Text ns="common" k="Adding this file to the player is not recommended unless you trust the source." /></p>
      <div className="mt-3 flex justify-end gap-2">
        <button type="button" className={`${BUTTON} bg-amber-500 text-slate-900`} onClick={() => void trustAndPlay(request)}>
          <Text ns="common" k="Trust and Play" />
        </button>
        <DeleteButton request={request} />
        <button type="button" className={`${BUTTON} bg-slate-600`} onClick={() => cancelPrompt(request)}><Text ns="common" k="Cancel" /></button>
      </div>
    </div>
  );
}
