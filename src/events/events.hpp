#pragma once
// Every event the back end sends to the pages, with the shape of its payload.
// The payload always travels as JSON text; `payload` names its type the way
// the front end's map writes it (a primitive, a record name, or a fixed
// text). Add an event here first, then emit it by this name.
#include <string_view>

namespace corvanta::events {

// A new history entry was stored (or the history limit removed entries).
inline constexpr std::string_view clipboard_update = "clipboard://clipboard-monitor/update";
inline constexpr std::string_view clipboard_update_payload = "\"clipboard update\"";
// A captured entry could not be stored: the error text.
inline constexpr std::string_view clipboard_update_error = "clipboard://clipboard-monitor/update/error";
// A clip's stored command output changed.
inline constexpr std::string_view clips_update = "clips://clips-monitor/update";
inline constexpr std::string_view clips_update_payload = "\"update\"";

// Window life: "main-window-show", "main-window-hide", "quickpaste-window-closed".
inline constexpr std::string_view window_events = "window-events";
inline constexpr std::string_view main_window_show = "main-window-show";
inline constexpr std::string_view main_window_hide = "main-window-hide";
inline constexpr std::string_view quickpaste_window_closed = "quickpaste-window-closed";
// To the quick-paste window only, just before it is shown.
inline constexpr std::string_view quickpaste_opened = "quickpaste-opened";
// The split view was turned on (true) or off (false).
inline constexpr std::string_view split_view_changed = "split-view-changed";
// A deep link reached the program: the whole address.
inline constexpr std::string_view scheme_request_received = "scheme-request-received";

// The hotkeys and their problems after a change.
inline constexpr std::string_view hotkeys_changed = "hotkeys-changed";
// To the main window: a setting the tray changed (snake_case keys, unlike
// the Setting record).
inline constexpr std::string_view setting_update = "setting:update";
// To the main window: run a menu item by its id.
inline constexpr std::string_view exec_menu_item_by_id = "execMenuItemById";
// To the main window: the tray asks for a first menu item.
inline constexpr std::string_view add_first_menu_item = "menu:add_first_menu_item";

// From the drop-zone windows: the files dropped ({paths, label}) and a
// request to close one ({label}).
inline constexpr std::string_view file_drop = "corvanta://drag-drop";
inline constexpr std::string_view close_requested = "corvanta://close-requested";

struct EventShape {
    std::string_view name;
    std::string_view payload;
};

// One row per event, for the front end's generated map.
inline constexpr EventShape all[] = {
    { clipboard_update, clipboard_update_payload },
    { clipboard_update_error, "string" },
    { clips_update, clips_update_payload },
    { window_events, "\"main-window-show\" | \"main-window-hide\" | \"quickpaste-window-closed\"" },
    { quickpaste_opened, "null" },
    { split_view_changed, "boolean" },
    { scheme_request_received, "string" },
    { hotkeys_changed, "HotkeyInfo[]" },
    { setting_update, "{ name: string; value_bool: boolean | null; value_string: string | null; value_number: number | null }" },
    { exec_menu_item_by_id, "string" },
    { add_first_menu_item, "null" },
    { file_drop, "{ paths: string[]; label: string }" },
    { close_requested, "{ label: string }" },
};

}
