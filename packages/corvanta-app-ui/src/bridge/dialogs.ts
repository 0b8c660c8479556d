import { invoke } from "./invoke";

// The shell's native message dialogs.
export type DialogKind = "info" | "warning" | "error";

export function showMessage(message: string, title: string, kind: DialogKind = "info"): Promise<unknown> {
  return invoke("plugin:dialog|message", { message, title, kind });
}

// A question with OK and Cancel buttons; answers whether OK was chosen.
export async function askQuestion(message: string, title: string, okLabel: string, cancelLabel: string): Promise<boolean> {
  const answer = await invoke<unknown>("plugin:dialog|message", {
    message, title, kind: "warning", okButtonLabel: okLabel, cancelButtonLabel: cancelLabel,
    buttons: { OkCancelCustom: [okLabel, cancelLabel] },
  });
  return answer === true || answer === "Ok" || answer === okLabel;
}

export interface OpenDialogOptions {
  title?: string;
  directory?: boolean;
  multiple?: boolean;
  defaultPath?: string;
  filters?: Array<{ name: string; extensions: string[] }>;
}

// The native open dialog; answers the chosen path, or null when cancelled.
export async function openDialog(options: OpenDialogOptions): Promise<string | null> {
  const answer = await invoke<unknown>("plugin:dialog|open", { options });
  if (Array.isArray(answer)) return typeof answer[0] === "string" ? answer[0] : null;
  return typeof answer === "string" && answer !== "" ? answer : null;
}

// Joins path pieces the way the operating system writes paths.
export function joinPath(...paths: string[]): Promise<string> {
  return invoke<string>("plugin:path|join", { paths });
}
