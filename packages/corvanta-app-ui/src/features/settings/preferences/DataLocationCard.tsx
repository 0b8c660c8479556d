import { useState } from "react";
import { call } from "../../../bridge";
import { askQuestion, joinPath, openDialog, showMessage } from "../../../bridge/dialogs";
import { texts } from "../../../i18n/service";
import { DataText, Text, type TextKey } from "../../../i18n/Text";
import { relaunchApp, settings, useSettings } from "../../../state/settings";
import { applyCustomDbPath, revertToDefaultDbPath, validateCustomDbPath } from "../../../state/settings/screen_setters";
import { BUTTON, SettingCard, Switch } from "../card_parts";
import { applyDataFolder, chooseDataFolder, revertDataFolder, type LocationDeps, type Operation, type Outcome } from "./data_location";

const TITLE = "Custom Application Data Location";
const t = (key: string) => texts.t(key, { ns: "settings", defaultValue: key });

const deps: LocationDeps = {
  chooseFolder: () => openDialog({ directory: true, title: t("Select Data Folder") }),
  check: (path) => call("cmd_check_custom_data_path", { pathStr: path }),
  join: (folder, name) => joinPath(folder, name),
  message: (text) => showMessage(t(text), t(TITLE), "info"),
  ask: (text) => askQuestion(text, t(TITLE), t("OK"), texts.t("Cancel")),
  createDirectory: (path) => call("cmd_create_directory", { pathStr: path }),
  validate: async (path) => ((await validateCustomDbPath(path)) ? null : settings().customDbPathError ?? ""),
  apply: (path, operation) => applyCustomDbPath(path, operation),
  revert: () => revertToDefaultDbPath(),
  restart: () => relaunchApp(),
};

function useLocationCard() {
  const current = useSettings((state) => state.customDbPath);
  const relocating = useSettings((state) => state.dbRelocationInProgress);
  const valid = useSettings((state) => state.isCustomDbPathValid);
  const storeError = useSettings((state) => state.customDbPathError);
  const [setUp, setSetUp] = useState(false);
  const [selected, setSelected] = useState<string | null>(null);
  const [operation, setOperation] = useState<Operation>("none");
  const [error, setError] = useState("");
  const [running, setRunning] = useState(false);
  const busy = relocating || running;
  const settle = (outcome: Outcome) => {
    if (outcome.kind === "error") setError(outcome.text);
    if (outcome.kind === "chosen") setSelected(outcome.path);
  };
  const run = async (step: () => Promise<Outcome>) => {
    setRunning(true);
    setError("");
    try {
      settle(await step());
    } catch (failure) {
      setError(String(failure));
    } finally {
      setRunning(false);
    }
  };
  const choose = async () => {
    const outcome = await chooseDataFolder(deps);
    settle(outcome);
    if (outcome.kind === "chosen" && outcome.path !== current) await validateCustomDbPath(outcome.path);
  };
  const toggle = (on: boolean) => {
    setSetUp(on);
    if (!on) { setSelected(null); setError(""); setOperation("none"); }
  };
  const validationError = selected && valid === false ? storeError : null;
  return {
    current, busy, setUp, selected, operation, error, validationError, toggle, setOperation, choose: () => void choose().catch(() => setError("An error occurred during directory processing.")),
    apply: () => void run(() => applyDataFolder(deps, selected, current, operation)),
    revert: () => void run(() => revertDataFolder(deps)),
  };
}

type Card = ReturnType<typeof useLocationCard>;

function OperationChoice({ card }: { card: Card }) {
  const choices: Array<[Operation, TextKey<"settings">]> = [["none", "Use new location"], ["copy", "Copy data"]];
  return (
    <div className="flex items-center gap-3 text-xs">
      <span><Text ns="settings" k="Operation when applying new path" />:</span>
      {choices.map(([id, label]) => (
        <label key={id} className="flex items-center gap-1">
          <input type="radio" name="data-operation" checked={card.operation === id} disabled={card.busy} onChange={() => card.setOperation(id)} />
          <Text ns="settings" k={label} />
        </label>
      ))}
    </div>
  );
}

function ApplyPart({ card, note }: { card: Card; note: TextKey<"settings"> }) {
  return (
    <>
      {card.selected && <OperationChoice card={card} />}
      {card.error && <p className="text-xs text-red-600" data-testid="data-location-error"><DataText ns="settings" value={card.error} /></p>}
      {card.selected && (
        <button type="button" className={BUTTON} data-testid="data-location-apply" onClick={card.apply}
          disabled={card.busy || Boolean(card.validationError) || card.selected === card.current}><Text ns="settings" k="Apply and Restart" /></button>
      )}
      <p className="text-xs text-slate-500"><Text ns="settings" k={note} /></p>
    </>
  );
}

function ActivePart({ card }: { card: Card }) {
  return (
    <div className="flex flex-col gap-2 text-xs">
      <p><Text ns="settings" k="Custom data location is active. You can change it or revert to the default location. Changes require an application restart." /></p>
      <p><Text ns="settings" k="Current data folder" />: <code data-testid="data-location-current">{card.current}</code></p>
      {card.selected && <p><Text ns="settings" k="Selected new data folder for change" />: <code>{card.selected}</code></p>}
      {card.validationError && <p className="text-red-600">{card.validationError}</p>}
      <div className="flex gap-2">
        <button type="button" className={BUTTON} disabled={card.busy} onClick={card.choose}><Text ns="settings" k="Change Custom Data Folder..." /></button>
        <button type="button" className={BUTTON} disabled={card.busy} data-testid="data-location-revert" onClick={card.revert}><Text ns="settings" k="Revert to Default" /></button>
      </div>
      <ApplyPart card={card} note="Changing the database location requires an application restart to take effect." />
    </div>
  );
}

function SetUpPart({ card }: { card: Card }) {
  return (
    <div className="flex flex-col gap-2 text-xs">
      <p><Text ns="settings" k="Select a custom location to store your application data instead of the default location." /></p>
      {card.selected && <p><Text ns="settings" k="Selected data folder" />: <code data-testid="data-location-selected">{card.selected}</code></p>}
      {card.validationError && <p className="text-red-600">{card.validationError}</p>}
      <button type="button" className={`${BUTTON} self-start`} disabled={card.busy} data-testid="data-location-choose" onClick={card.choose}>
        <Text ns="settings" k={card.selected ? "Change Selected Folder..." : "Select Data Folder..."} />
      </button>
      <ApplyPart card={card} note="Setting a custom database location requires an application restart to take effect." />
    </div>
  );
}

export function DataLocationCard() {
  const card = useLocationCard();
  if (card.current) return <SettingCard title={TITLE}><ActivePart card={card} /></SettingCard>;
  return (
    <SettingCard title={TITLE}>
      <div className="mb-2 flex items-center justify-between gap-2">
        {!card.setUp && <p className="text-xs text-slate-600 dark:text-slate-400"><Text ns="settings" k="Enable custom data location to store application data in a directory of your choice instead of the default location." /></p>}
        <Switch checked={card.setUp} disabled={card.busy} label={TITLE} testId="data-location-switch" onChange={card.toggle} />
      </div>
      {card.setUp && <SetUpPart card={card} />}
    </SettingCard>
  );
}
