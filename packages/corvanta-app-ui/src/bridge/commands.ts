import { invoke } from "./invoke";
import type { GeneratedCommandMap, None } from "./page_map.generated";
import type { ClipboardHistory, LinkMetadata, UpdatedHistoryData } from "./records.generated";

export type { ClipboardHistory, LinkMetadata, UpdatedHistoryData };
export type { BackupInfo, BackupList, DataPaths, HotkeyInfo } from "./records.generated";

// The element of the history lists: the entry with its link card's metadata.
export type ClipboardHistoryWithLinkMetadata = ClipboardHistory & { linkMetadata: LinkMetadata | null };

// One settings row as it crosses the command interface.
export interface SettingRow {
  name: string;
  valueText?: string | null;
  valueBool?: boolean | null;
  valueInt?: number | null;
}

// The actions a global hotkey can start.
export type HotkeyAction = GeneratedCommandMap["set_hotkey"][0]["action"];

// The back-end commands with their arguments and answers, from the back end's
// command and field tables (page_map.generated.ts).
export type CommandMap = GeneratedCommandMap;

export type CommandName = keyof CommandMap;
export type CommandArgs<K extends CommandName> = CommandMap[K][0];
export type CommandResult<K extends CommandName> = CommandMap[K][1];

// Calls one command of the map; rejects with the back end's plain text.
export function call<K extends CommandName>(
  command: K,
  ...args: CommandArgs<K> extends None ? [] : [CommandArgs<K>]
): Promise<CommandResult<K>> {
  return invoke<CommandResult<K>>(command, (args[0] ?? {}) as Record<string, unknown>);
}

// `call` for code that holds the command's name as a type parameter.
export function callCommand<K extends CommandName>(command: K, args?: CommandArgs<K>): Promise<CommandResult<K>> {
  return invoke<CommandResult<K>>(command, (args ?? {}) as Record<string, unknown>);
}
