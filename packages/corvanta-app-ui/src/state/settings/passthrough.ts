// Operations that only pass through to back-end commands.
import { call, restartProcess } from "../../bridge";
import { settingsStore } from "./store";

export const hashPassword = (password: string) => call("hash_password", { password });
export const verifyPassword = (password: string, hash: string) => call("verify_password", { password, hash });
export const storePassword = (name: string, password: string) => call("store_os_password", { name, password });
export const getStoredPassword = (name: string) => call("get_stored_os_password", { name });
export const verifyStoredPassword = (name: string, password: string) => call("verify_os_password", { name, password });
export const deleteStoredPassword = (name: string) => call("delete_os_password", { name });

export async function validateCustomDbPath(path: string): Promise<boolean> {
  try {
    await call("cmd_validate_custom_db_path", { pathStr: path });
    settingsStore.setState({ isCustomDbPathValid: true, customDbPathError: null });
    return true;
  } catch (error) {
    settingsStore.setState({ isCustomDbPathValid: false, customDbPathError: String(error) });
    return false;
  }
}

export async function applyCustomDbPath(path: string, operation: "none" | "copy" | "move"): Promise<string> {
  settingsStore.setState({ dbRelocationInProgress: true });
  try {
    const message = await call("cmd_set_and_relocate_data", { newParentDirPath: path, operation });
    settingsStore.setState({ customDbPath: path, customDbPathError: null });
    return message;
  } finally {
    settingsStore.setState({ dbRelocationInProgress: false });
  }
}

export async function revertToDefaultDbPath(): Promise<string> {
  const message = await call("cmd_revert_to_default_data_location");
  settingsStore.setState({ customDbPath: null, isCustomDbPathValid: null, customDbPathError: null });
  return message;
}

export const relaunchApp = () => restartProcess();
