// Deleting clips, boards and tabs' entries: always armed first ("Click to
// Confirm" for 3 seconds), whatever the confirmation setting says.
import { settings } from "../../state/settings";
import { ARM_MS, createPageDeleteDecision, type Decision } from "../history";
import { dashboard, setDashboard } from "../../entities/clips/store";

const decide = createPageDeleteDecision();

let armTimer: ReturnType<typeof setTimeout> | undefined;

// Answers the decision; runs `remove` when it is "delete".
export async function requestClipDelete(armKey: string, remove: () => Promise<unknown>): Promise<Decision> {
  const decision = decide({ setting: settings().deleteConfirmation, armed: dashboard().armedDelete === armKey, isHistory: false, fromListKey: false, isDialogOrMenuOpen: false });
  if (decision === "ask") {
    clearTimeout(armTimer);
    setDashboard({ armedDelete: armKey });
    armTimer = setTimeout(() => dashboard().armedDelete === armKey && setDashboard({ armedDelete: "" }), ARM_MS);
  }
  if (decision === "delete") {
    clearTimeout(armTimer);
    setDashboard({ armedDelete: "" });
    await remove();
  }
  return decision;
}
