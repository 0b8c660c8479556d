// What the update menu's trigger and first entry read and how the trigger
// looks, from the update state.
import type { TextKey } from "../../i18n/Text";
import type { UpdaterState } from "../../state/updater_store";

type MenuFacts = Pick<UpdaterState, "isFailed" | "isInstalled" | "isInstalling">;

export function triggerText(state: MenuFacts): TextKey<"navbar"> {
  if (state.isFailed) return "Update Install Error";
  if (state.isInstalled) return "Restart to Finish";
  if (state.isInstalling) return "Installing Update";
  return "Update Available";
}

// Red after an error, amber while the restart is pending, teal otherwise.
export function triggerTone(state: MenuFacts): "red" | "amber" | "teal" {
  if (state.isFailed) return "red";
  if (state.isInstalled) return "amber";
  return "teal";
}

export function installEntryText(state: MenuFacts): TextKey<"navbar"> {
  if (state.isInstalled) return "Restart Corvanta";
  return state.isFailed ? "Try Install Again" : "Install Update";
}

// The update check entry of the About dialog and the update menu.
export function updateButtonText(state: { isChecking: boolean; isLatest: boolean }): TextKey<"navbar"> {
  if (state.isChecking) return "Checking for Update...";
  if (state.isLatest) return "No Update Available";
  return "Check for App Update";
}
