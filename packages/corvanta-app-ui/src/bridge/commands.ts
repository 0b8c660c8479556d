import { invoke } from "./invoke";
import type {
  ClipboardHistory, Collection, CollectionClipItem, LinkMetadata, Tab, UpdatedHistoryData, UpdatedItemData, UpdatedOnMoveClipData,
} from "./records.generated";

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

export interface HotkeyInfo {
  action: string;
  // The keys as text; empty or null when none is set.
  label: string | null;
  problem: string | null;
}

type None = Record<string, never>;


// The back-end commands the front end's frame calls, with their arguments and
// answers. Screens add theirs here; a test checks every name against the
// back end's command tables.
export interface CommandMap {
  app_ready: [None, string | null];
  get_app_settings: [None, string | null];
  quickpaste_page_started: [None, null];
  is_quickpaste_open: [None, boolean];
  get_device_id: [None, string];
  is_autostart_enabled: [None, boolean];
  autostart: [{ enabled: boolean }, boolean];
  split_windows: [None, null];
  join_windows: [None, null];
  build_system_menu: [None, null];
  get_hotkeys: [None, HotkeyInfo[]];
  set_hotkey: [{ action: string; keys: { ctrl: boolean; shift: boolean; alt: boolean; meta: boolean; code: string; keyCode: number } }, null];
  clear_hotkey: [{ action: string }, null];
  start_recording_hotkey: [None, null];
  stop_recording_hotkey: [None, null];
  cmd_check_custom_data_path: [{ pathStr: string }, string];
  cmd_create_directory: [{ pathStr: string }, null];
  show_window: [{ label?: string }, null];
  hide_window: [None, null];
  quit_app: [None, null];
  open_quickpaste_window: [{ title: string }, null];
  quickpaste_hide_paste_close: [{ historyId: string }, string | null];
  add_image_to_item_id: [{ itemId: string; imagePath: string }, string];
  send_error_report: [{ report: unknown }, null];
  update_setting: [{ setting: SettingRow }, string];
  change_menu_language: [{ language: string }, string];
  update_left_click_tray_env: [{ isToggleEnabled: boolean; isDisabled: boolean }, null];
  copy_text: [{ text: string }, string];
  copy_paste: [{ text: string; delay: number }, string];
  get_clipboard_history: [{ limit?: number; offset?: number }, ClipboardHistoryWithLinkMetadata[]];
  get_clipboard_history_pinned: [None, ClipboardHistoryWithLinkMetadata[]];
  find_clipboard_histories_by_value_or_filters: [
    { query: string; filters: string[]; codeFilters: string[]; appFilters: string[] },
    ClipboardHistoryWithLinkMetadata[],
  ];
  get_history_items_source_apps: [None, string[]];
  delete_clipboard_history_by_ids: [{ historyIds: string[] }, string];
  update_pinned_clipboard_history_by_ids: [{ historyIds: string[]; isPinned: boolean }, string];
  unpin_all_clipboard_history_items: [None, string];
  move_pinned_item_up_down: [{ historyId: string; moveUp?: boolean; moveDown?: boolean }, string];
  update_clipboard_history_by_id: [{ historyId: string; updatedData: Partial<UpdatedHistoryData> }, string];
  save_to_file_history_item: [{ historyId: string; asImage?: boolean; asMp3?: boolean }, string];
  clear_recent_clipboard_history: [
    { durationType: string; duration: string; keepPinned?: boolean; keepStarred?: boolean }, string,
  ];
  clear_clipboard_history_older_than: [
    { durationType: string; olderThen: string; keepPinned?: boolean; keepStarred?: boolean }, string,
  ];
  format_convert: [{ text: string; conversionType: string }, string];
  copy_history_item: [{ historyId: string }, string];
  copy_paste_history_item: [{ historyId: string; delay: number }, string];
  fetch_link_metadata: [{ historyId: string; url: string; isPreviewOnly: boolean }, LinkMetadata | null];
  fetch_link_track_metadata: [
    { previewMetadata: LinkMetadata | null; isPreviewOnly: boolean; historyId: string; url: string }, LinkMetadata | null,
  ];
  delete_link_metadata: [{ historyId: string }, string];
  validate_audio: [{ urlOrPath: string }, unknown];
  download_audio: [{ urlOrPath: string }, string];
  get_bool_setting: [{ name: string }, boolean | null];
  get_active_collection_with_clips: [None, { collection: Collection; tabs: Tab[]; clips: CollectionClipItem[] } | null];
  get_active_collection_with_menu_items: [None, unknown];
  hash_password: [{ password: string }, string];
  verify_password: [{ password: string; hash: string }, boolean];
  store_os_password: [{ name: string; password: string }, null];
  get_stored_os_password: [{ name: string }, string];
  verify_os_password: [{ name: string; password: string }, boolean];
  delete_os_password: [{ name: string }, boolean];
  cmd_get_custom_db_path: [None, string | null];
  cmd_validate_custom_db_path: [{ pathStr: string }, null];
  cmd_set_and_relocate_data: [{ newParentDirPath: string; operation: string }, string];
  cmd_revert_to_default_data_location: [None, string];
  // The clips dashboard.
  get_collections: [None, Collection[]];
  select_collection_by_id: [{ selectCollection: { collectionId: string } }, string];
  create_tab: [{ tab: { tabName: string; tabColor: string | null; collectionId: string; tabOrderNumber: number } }, string];
  update_tab: [{ updatedTab: Partial<Tab> & { tabId: string } }, string];
  update_tabs: [{ updatedTabs: (Partial<Tab> & { tabId: string })[] }, string];
  delete_tab: [{ tabId: string }, string];
  create_item: [{ item: Partial<CollectionClipItem> & { historyId?: string; collectionId: string } }, string];
  update_item_by_id: [{ updatedItem: Partial<UpdatedItemData> & { itemId: string } }, string];
  update_items_by_ids: [{ itemIds: string[]; updatedData: Partial<UpdatedItemData> }, string];
  delete_item_by_id: [{ itemId: string; collectionId: string }, string];
  delete_items_by_ids: [{ itemIds: string[]; collectionId: string }, string];
  duplicate_item: [{ itemId: string; collectionId: string; tabId: string; boardId: string }, string];
  update_moved_clips_in_collection: [{ updatedMoveClips: UpdatedOnMoveClipData[] }, string];
  update_pinned_items_by_ids: [{ itemIds: string[]; isPinned: boolean }, string];
  move_pinned_clip_item_up_down: [{ itemId: string; moveUp?: boolean; moveDown?: boolean }, string];
  unpin_all_items_clips: [None, string];
  save_to_file_clip_item: [{ itemId: string; asImage?: boolean; asMp3?: boolean }, string];
  update_item_value_by_history_id: [{ historyId: string; itemId: string }, string];
  copy_clip_item: [{ itemId: string; copyFromMenu: boolean }, string];
  copy_paste_clip_item: [{ itemId: string; delay: number; isCopyOnly: boolean }, string];
  copy_link_metadata_to_new_item_id: [{ metadataId: string; itemId: string }, LinkMetadata | null];
  check_path: [{ path: string }, unknown];
  open_path_or_app: [{ path: string }, unknown];
  // The settings screens.
  count_history_items_over_limit: [{ limit: number }, number];
  set_history_limit: [{ limit: number }, null];
  list_backups: [None, BackupList];
  create_backup: [{ includeImages: boolean }, string];
  restore_backup: [{ backupPath: string; createPreRestoreBackup: boolean }, string];
  delete_backup: [{ backupPath: string }, string];
  get_data_paths: [None, { data_dir: string }];
  export_settings: [{ page: Record<string, unknown> }, unknown];
  check_settings_file: [{ path: string }, boolean];
  import_settings: [{ path: string }, unknown];
  create_collection: [{ addDefaultMenuTabBoard?: boolean; createCollection: { title: string; isSelected: boolean; description: string } }, string];
  update_collection_by_id: [{ updatedCollection: { collectionId: string; title?: string; isEnabled: boolean; description?: string } }, string];
  delete_collection_by_id: [{ deleteCollection: { collectionId: string; deleteAllItemsInCollection: boolean } }, string];
}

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

// Every name of the map, for the check against the back end's tables.
export const COMMAND_NAMES = [
  "get_active_collection_with_menu_items",
  "app_ready", "get_app_settings", "quickpaste_page_started", "is_quickpaste_open", "get_device_id",
  "is_autostart_enabled", "autostart", "split_windows", "join_windows", "build_system_menu", "get_hotkeys",
  "show_window", "hide_window", "quit_app", "open_quickpaste_window", "quickpaste_hide_paste_close",
  "add_image_to_item_id", "send_error_report", "update_setting", "change_menu_language",
  "update_left_click_tray_env", "copy_text", "copy_paste", "get_clipboard_history", "get_clipboard_history_pinned",
  "get_active_collection_with_clips", "hash_password", "verify_password", "store_os_password",
  "get_stored_os_password", "verify_os_password", "delete_os_password", "cmd_get_custom_db_path",
  "cmd_validate_custom_db_path", "cmd_set_and_relocate_data", "cmd_revert_to_default_data_location",
  "find_clipboard_histories_by_value_or_filters", "get_history_items_source_apps", "delete_clipboard_history_by_ids",
  "update_pinned_clipboard_history_by_ids", "unpin_all_clipboard_history_items", "move_pinned_item_up_down",
  "update_clipboard_history_by_id", "save_to_file_history_item", "clear_recent_clipboard_history",
  "clear_clipboard_history_older_than", "format_convert", "copy_history_item", "copy_paste_history_item",
  "fetch_link_metadata", "fetch_link_track_metadata", "delete_link_metadata",
  "validate_audio", "download_audio", "get_bool_setting",
  "get_collections", "select_collection_by_id", "create_tab", "update_tab", "update_tabs", "delete_tab", "create_item",
  "update_item_by_id", "update_items_by_ids", "delete_item_by_id", "delete_items_by_ids", "duplicate_item",
  "update_moved_clips_in_collection", "update_pinned_items_by_ids", "move_pinned_clip_item_up_down", "unpin_all_items_clips",
  "save_to_file_clip_item", "update_item_value_by_history_id", "copy_clip_item", "copy_paste_clip_item",
  "copy_link_metadata_to_new_item_id", "check_path", "open_path_or_app",
  "count_history_items_over_limit", "set_history_limit", "list_backups", "create_backup", "restore_backup", "delete_backup",
  "get_data_paths", "export_settings", "check_settings_file", "import_settings",
  "create_collection", "update_collection_by_id", "delete_collection_by_id",
  "set_hotkey", "clear_hotkey", "start_recording_hotkey", "stop_recording_hotkey", "cmd_check_custom_data_path",
  "cmd_create_directory",
] as const satisfies readonly CommandName[];

// Fails to compile when a command of the map is missing from the list.
type Unlisted = Exclude<CommandName, (typeof COMMAND_NAMES)[number]>;
const allListed: Unlisted extends never ? true : never = true;
void allListed;
