// Store operations only the settings screens use. They load with those
// screens, outside the stores' shared chunk (see vite.config.ts).
import { call } from "../../bridge";
import type { GlobalTemplate } from "./keys";
import { settings, settingsStore } from "./store";
import { syncStateUpdate, updateSetting } from "./write";

async function updateLeftClickTray() {
  const { isLeftClickTrayToOpenEnabledOnWindows: isToggleEnabled, isLeftClickTrayDisabledOnWindows: isDisabled } = settings();
  try {
    await call("update_left_click_tray_env", { isToggleEnabled, isDisabled });
  } catch (error) {
    console.error("Failed to update left click tray environment variable:", error);
  }
}

export async function setIsLeftClickTrayToOpenEnabledOnWindows(on: boolean) {
  await updateSetting("isLeftClickTrayToOpenEnabledOnWindows", on);
  await updateLeftClickTray();
}

export async function setIsLeftClickTrayDisabledOnWindows(on: boolean) {
  await updateSetting("isLeftClickTrayDisabledOnWindows", on);
  await updateLeftClickTray();
}

// Global templates: the list is announced and written as JSON text.
function saveTemplates(templates: GlobalTemplate[], announce: boolean) {
  if (announce) void syncStateUpdate("globalTemplates", templates);
  return updateSetting("globalTemplates", JSON.stringify(templates));
}

export async function addGlobalTemplate({ name, value }: { name: string; value: string }) {
  if (!name.trim() || !value.trim()) return;
  const template = { id: String(Date.now()), name, value, isEnabled: true };
  await saveTemplates([...settings().globalTemplates, template], true);
}

export async function updateGlobalTemplate(change: Partial<GlobalTemplate> & { id: string }) {
  const trimmed = change.name === undefined ? change : { ...change, name: change.name.trim() };
  const templates = settings().globalTemplates.map((template) =>
    template.id === change.id ? { ...template, ...trimmed } : template);
  await saveTemplates(templates, false);
}

export async function deleteGlobalTemplate(id: string) {
  await saveTemplates(settings().globalTemplates.filter((template) => template.id !== id), true);
}

export async function toggleGlobalTemplateEnabledState(id: string) {
  const templates = settings().globalTemplates.map((template) =>
    template.id === id ? { ...template, isEnabled: !template.isEnabled } : template);
  await saveTemplates(templates, true);
}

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
