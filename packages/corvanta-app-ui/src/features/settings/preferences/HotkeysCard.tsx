import { useCallback, useEffect, useRef, useState } from "react";
import { call, listen, type HotkeyAction, type HotkeyInfo } from "../../../bridge";
import { DataText, Text, type TextKey } from "../../../i18n/Text";
import { useUi } from "../../../state/ui_store";
import { BUTTON, FIELD, SettingCard } from "../card_parts";
import { hotkeyActionLabel, hotkeyProblemText, makeSerialChain, recorderStep, type KeyInput, type Platform } from "./hotkey_rules";
import { plainText, useTextLanguage } from "../../../i18n/plain_text";

// Every hotkey command of the page waits for the one before it.
const serial = makeSerialChain();

const HOW_TO: TextKey<"settings2">[] = [
  "Click Set/Change button to start recording", "Press your desired key combination (e.g., Ctrl+Shift+V)",
  "Press Escape to cancel", "Press Backspace/Delete to clear the hotkey",
];

function useHotkeyEntries() {
  const [entries, setEntries] = useState<HotkeyInfo[]>([]);
  useEffect(() => {
    let alive = true;
    let heard = false;
    const unlisten = listen("hotkeys-changed", ({ payload }) => {
      heard = true;
      if (alive && Array.isArray(payload)) setEntries(payload);
    }).catch(() => async () => {});
    // An event that came before the first answer is newer than it.
    serial(() => call("get_hotkeys")).then((list) => { if (alive && !heard) setEntries(list); },
      (error: unknown) => console.error("Failed to read the hotkeys:", error));
    return () => { alive = false; void unlisten.then((stop) => stop()); };
  }, []);
  return entries;
}

function usePlatform(): Platform {
  const mac = useUi((state) => state.isMacOSX);
  const windows = useUi((state) => state.isWindows);
  return mac ? "macos" : windows ? "windows" : "linux";
}

function keyInput(event: KeyboardEvent): KeyInput {
  return {
    type: event.type === "keyup" ? "keyup" : "keydown", key: event.key, code: event.code, keyCode: event.keyCode, repeat: event.repeat,
    ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey, altGraph: event.getModifierState?.("AltGraph"),
  };
}

// The recording of one row: window-wide capture while it runs, commands in order.
function useRecorder(platform: Platform) {
  const [recording, setRecording] = useState<HotkeyAction | null>(null);
  const [shown, setShown] = useState("");
  const [failed, setFailed] = useState<Record<string, string>>({});
  const ready = useRef(false);
  const saving = useRef(false);
  const row = useRef<HTMLDivElement | null>(null);

  const stop = useCallback(() => {
    ready.current = false;
    setRecording(null);
    setShown("");
    void serial(() => call("stop_recording_hotkey")).catch((error: unknown) => console.error("Failed to stop recording a hotkey:", error));
  }, []);

  const start = useCallback((action: HotkeyAction) => {
    setFailed((old) => ({ ...old, [action]: "" }));
    setRecording(action);
    setShown("");
    ready.current = false;
    serial(() => call("start_recording_hotkey")).then(() => { ready.current = true; }, (error: unknown) => {
      console.error("Failed to start recording a hotkey:", error);
      setRecording(null);
    });
  }, []);

  const save = useCallback((action: HotkeyAction, send: () => Promise<unknown>) => {
    saving.current = true;
    serial(send).then(() => {
      setFailed((old) => ({ ...old, [action]: "" }));
      stop();
    }, (error: unknown) => {
      const code = String(error);
      setFailed((old) => ({ ...old, [action]: code }));
      if (code === "notSaved") stop();
    }).finally(() => { saving.current = false; });
  }, [stop]);

  useEffect(() => {
    if (!recording) return;
    const onKey = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopPropagation();
      if (!ready.current) return;
      const step = recorderStep(keyInput(event), saving.current, platform);
      if (step.kind === "ignore") return;
      if (step.kind === "cancel") return stop();
      setShown(step.shown);
      if (step.kind === "clear") save(recording, () => call("clear_hotkey", { action: recording }));
      if (step.kind === "set") save(recording, () => call("set_hotkey", { action: recording, keys: step.keys }));
    };
    const onClick = (event: MouseEvent) => {
      if (row.current?.contains(event.target as Node)) return;
      event.preventDefault();
      event.stopPropagation();
      stop();
    };
    const onHidden = () => { if (document.visibilityState === "hidden") stop(); };
    const options = { capture: true };
    window.addEventListener("keydown", onKey, options);
    window.addEventListener("keyup", onKey, options);
    window.addEventListener("mousedown", onClick, options);
    window.addEventListener("blur", stop);
    document.addEventListener("visibilitychange", onHidden);
    return () => {
      window.removeEventListener("keydown", onKey, options);
      window.removeEventListener("keyup", onKey, options);
      window.removeEventListener("mousedown", onClick, options);
      window.removeEventListener("blur", stop);
      document.removeEventListener("visibilitychange", onHidden);
    };
  }, [recording, platform, save, stop]);

  return { recording, shown, failed, row, start, stop, clear: (action: HotkeyAction) => save(action, () => call("clear_hotkey", { action })) };
}

function HotkeyRow({ entry, recorder }: { entry: HotkeyInfo; recorder: ReturnType<typeof useRecorder> }) {
  useTextLanguage();
  const recording = recorder.recording === entry.action;
  const problem = recorder.failed[entry.action] || (recording ? null : entry.problem);
  return (
    <div ref={recording ? recorder.row : undefined} data-setting={entry.action} className="flex flex-col gap-1 py-1">
      <label className="text-xs font-medium" htmlFor={`hotkey-${entry.action}`}><DataText ns="settings2" value={hotkeyActionLabel(entry.action)} /></label>
      <div className="flex items-center gap-2">
        <input id={`hotkey-${entry.action}`} readOnly className={`${FIELD} flex-1`} data-testid={`hotkey-field-${entry.action}`}
          value={recording ? recorder.shown : entry.label ?? ""} placeholder={recording ? plainText("settings2", "Press your key combination...") : plainText("settings2", "No keys set")}
          onClick={() => { if (!recording) recorder.start(entry.action); }} />
        {recording && <span className="text-xs text-sky-600"><Text ns="settings2" k="Recording..." /></span>}
        {recording
          ? <button type="button" className={BUTTON} onClick={recorder.stop}><Text k="Cancel" /></button>
          : <button type="button" className={BUTTON} data-testid={`hotkey-set-${entry.action}`} onClick={() => recorder.start(entry.action)}>
              <Text ns="settings2" k={entry.label ? "Change" : "Set"} /></button>}
        {!recording && entry.label && <button type="button" className={BUTTON} onClick={() => recorder.clear(entry.action)}><Text ns="settings2" k="Clear" /></button>}
      </div>
      {problem && <p className="text-xs text-red-600" data-testid={`hotkey-problem-${entry.action}`}><Text ns="settings2" k={hotkeyProblemText(problem)} /></p>}
    </div>
  );
}

export function HotkeysCard() {
  const entries = useHotkeyEntries();
  const recorder = useRecorder(usePlatform());
  return (
    <SettingCard title="Global System OS Hotkeys" text="Set system OS hotkeys to show/hide the main app window and quick paste window. Supports up to 3-key combinations.">
      <div className="mb-2 rounded bg-slate-100 p-2 text-xs dark:bg-slate-800">
        <p className="font-medium"><Text ns="settings2" k="How to set hotkeys:" /></p>
        <ul className="list-disc pl-4">{HOW_TO.map((line) => <li key={line}><Text ns="settings2" k={line} /></li>)}</ul>
      </div>
      {entries.map((entry) => <HotkeyRow key={entry.action} entry={entry} recorder={recorder} />)}
    </SettingCard>
  );
}
