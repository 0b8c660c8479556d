export { invoke } from "./invoke";
export { listen, emit, emitTo } from "./events";
export type { BackendEvent, EventHandler, UnlistenFn } from "./events";
export { windowLabel, windowLabelOrUnknown, osType, safeOsType, osArch } from "./window";
export { call } from "./commands";
export type { CommandMap, CommandName, CommandArgs, CommandResult, SettingRow, HotkeyAction, HotkeyInfo, ClipboardHistoryWithLinkMetadata, LinkMetadata, UpdatedHistoryData } from "./commands";
export * from "./window_ops";
