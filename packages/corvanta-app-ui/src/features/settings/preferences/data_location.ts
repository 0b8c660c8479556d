// The steps of the data-location card, over the native dialogs and commands
// it is given, so that every branch can be followed without a window.

import { plainText } from "../../../i18n/plain_text";
import type { TextKey } from "../../../i18n/Text";

export const DATA_SUBFOLDER = "corvanta-data";
const text = (key: TextKey<"settings">, values?: Record<string, unknown>) => plainText("settings", key, values);
export type Operation = "none" | "copy";

export interface LocationDeps {
  chooseFolder(): Promise<string | null>;
  check(path: string): Promise<string>;
  join(folder: string, name: string): Promise<string>;
  message(text: string): Promise<unknown>;
  ask(text: string): Promise<boolean>;
  createDirectory(path: string): Promise<unknown>;
  // The reason the folder cannot hold the data, or null when it can.
  validate(path: string): Promise<string | null>;
  apply(path: string, operation: Operation): Promise<unknown>;
  revert(): Promise<unknown>;
  restart(): Promise<unknown>;
}

export type Outcome =
  | { kind: "chosen"; path: string }
  | { kind: "stopped" }
  | { kind: "error"; text: string }
  | { kind: "restarting" };

const lastSegment = (path: string) => path.replace(/[\\/]+$/, "").split(/[\\/]/).pop() ?? "";

// Where the data of a folder that already holds Corvanta data lives: the
// folder itself, or its data subfolder when that is where the data is.
async function existingDataFolder(deps: LocationDeps, folder: string): Promise<string> {
  if (lastSegment(folder) === DATA_SUBFOLDER) return folder;
  const inner = await deps.join(folder, DATA_SUBFOLDER);
  return (await deps.check(inner)) === "IsCorvantaDataAndNotEmpty" ? inner : folder;
}

async function settleFolder(deps: LocationDeps, folder: string): Promise<Outcome> {
  const status = await deps.check(folder);
  if (status === "HasCorvantaDataSubfolder") {
    await deps.message(text("Found existing \"{{folder}}\" folder. The application will use this folder to store data.", { folder: DATA_SUBFOLDER }));
    return { kind: "chosen", path: await deps.join(folder, DATA_SUBFOLDER) };
  }
  if (status === "NotEmpty") {
    const question = text("The selected folder is not empty and does not contain Corvanta data files. Do you want to create a \"{{folder}}\" subfolder to store the data?", { folder: DATA_SUBFOLDER });
    if (!(await deps.ask(question))) return { kind: "stopped" };
    const inner = await deps.join(folder, DATA_SUBFOLDER);
    try {
      await deps.createDirectory(inner);
    } catch {
      return { kind: "error", text: text("Failed to create directory. Please check permissions and try again.") };
    }
    return { kind: "chosen", path: inner };
  }
  if (status === "IsCorvantaDataAndNotEmpty") {
    await deps.message(text("This folder already contains Corvanta data. The application will use this existing data after restart."));
    return { kind: "chosen", path: await existingDataFolder(deps, folder) };
  }
  return { kind: "chosen", path: folder };
}

// "Select Data Folder...": the folder to remember, after its questions.
export async function chooseDataFolder(deps: LocationDeps): Promise<Outcome> {
  try {
    const folder = await deps.chooseFolder();
    if (!folder) return { kind: "stopped" };
    return await settleFolder(deps, folder);
  } catch {
    return { kind: "error", text: text("An error occurred during directory processing.") };
  }
}

const errorText = (error: unknown, fallback: string) =>
  (error instanceof Error ? error.message : typeof error === "string" && error ? error : fallback);

// "Apply and Restart"; `current` is the active custom folder, if any.
export async function applyDataFolder(deps: LocationDeps, selected: string | null, current: string | null, operation: Operation): Promise<Outcome> {
  if (!current && !selected) return { kind: "error", text: text("Please select a directory first.") };
  if (!selected || selected === current) return { kind: "error", text: text("Please select a new directory different from the current one.") };
  const invalid = await deps.validate(selected);
  if (invalid !== null) return { kind: "error", text: invalid || text("Invalid directory selected.") };
  const question = operation === "none"
    ? text("Are you sure you want to set \"{{path}}\" as the new data folder? The application will restart.", { path: selected })
    : text("Are you sure you want to copy the database to \"{{path}}\"? The application will restart.", { path: selected });
  if (!(await deps.ask(question))) return { kind: "stopped" };
  try {
    await deps.apply(selected, operation);
  } catch (error) {
    await deps.revert().catch(() => {});
    return { kind: "error", text: errorText(error, text("Failed to apply custom database location.")) };
  }
  await deps.restart();
  return { kind: "restarting" };
}

// "Revert to Default".
export async function revertDataFolder(deps: LocationDeps): Promise<Outcome> {
  const question = text("Are you sure you want to revert to the default data location? Your application data will be moved to the default path.");
  if (!(await deps.ask(question))) return { kind: "stopped" };
  try {
    await deps.revert();
  } catch (error) {
    return { kind: "error", text: errorText(error, text("Failed to revert to default database location.")) };
  }
  await deps.restart();
  return { kind: "restarting" };
}
