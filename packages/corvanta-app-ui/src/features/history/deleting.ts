// Delete requests of the page: the decision, the 3-second arming, the delete.
import { settings } from "../../state/settings";
import { deleteHistory } from "./commands";
import { ARM_MS, createPageDeleteDecision, type Decision } from "./delete_decision";
import { historyState, setHistoryState } from "../../entities/history/store";

const decide = createPageDeleteDecision();

let armTimer: ReturnType<typeof setTimeout> | undefined;

export function disarm() {
  clearTimeout(armTimer);
  if (historyState().armedDelete) setHistoryState({ armedDelete: "" });
}

function arm(key: string) {
  clearTimeout(armTimer);
  setHistoryState({ armedDelete: key });
  armTimer = setTimeout(() => historyState().armedDelete === key && setHistoryState({ armedDelete: "" }), ARM_MS);
}

export interface DeleteRequest {
  // The entry id, or "multi" for the selection.
  armKey: string;
  ids: string[];
  fromListKey?: boolean;
  isDialogOrMenuOpen?: boolean;
}

export async function requestDelete(request: DeleteRequest): Promise<Decision> {
  const decision = decide({
    setting: settings().deleteConfirmation, armed: historyState().armedDelete === request.armKey, isHistory: true,
    fromListKey: Boolean(request.fromListKey), isDialogOrMenuOpen: Boolean(request.isDialogOrMenuOpen),
  });
  if (decision === "ask") arm(request.armKey);
  if (decision === "delete") {
    disarm();
    await deleteHistory(request.ids);
  }
  return decision;
}
