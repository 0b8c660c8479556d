import { invoke } from "./invoke";
import type { GeneratedCommandMap, None } from "./page_map.generated";
import type { ClipboardHistory, LinkMetadata, UpdatedHistoryData } from "./records.generated";

export type { ClipboardHistory, LinkMetadata, UpdatedHistoryData };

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

export interface HotkeyInfo {
  action: HotkeyAction;
  // The keys as text; empty or null when none is set.
  label: string | null;
  problem: string | null;
}

// The command map comes from the back end's command and field tables
// (page_map.generated.ts). A few commands build their answer by hand, so the
// tables cannot spell it (`unknown`); the page's reading of those is here.
interface HandBuiltAnswers {
  get_hotkeys: HotkeyInfo[];
  list_backups: BackupList;
  get_data_paths: { data_dir: string };
  copy_link_metadata_to_new_item_id: LinkMetadata | null;
  get_link_metadata_by_item_id: LinkMetadata | null;
}

type Answer<K extends keyof GeneratedCommandMap> = K extends keyof HandBuiltAnswers ? HandBuiltAnswers[K] : GeneratedCommandMap[K][1];

// The back-end commands with their arguments and answers.
export type CommandMap = { [K in keyof GeneratedCommandMap]: [GeneratedCommandMap[K][0], Answer<K>] };

// Fails to compile when an answer read here is one the tables spell already.
type SpelledByTables = { [K in keyof HandBuiltAnswers]: unknown extends GeneratedCommandMap[K][1] ? never : K }[keyof HandBuiltAnswers];
const onlyHandBuilt: SpelledByTables extends never ? true : never = true;
void onlyHandBuilt;

export interface BackupInfo {
  filename: string;
  full_path: string;
  created_date: string;
  size_formatted: string;
}

export interface BackupList {
  backups: BackupInfo[];
  total_size_formatted: string;
}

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
