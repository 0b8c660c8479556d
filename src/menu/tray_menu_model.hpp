#pragma once
// The tray menu described as plain, comparable data, with the records it was
// built from so a chosen entry can be found again by its id.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "models/clipboard_history.hpp"
#include "models/listed_items.hpp"
#include "services/settings/app_settings.hpp"
#include "services/text/pattern.hpp"
#include "support/result.hpp"

namespace corvanta::menu {

inline constexpr size_t RECENT_HISTORY_LIMIT = 10;
inline constexpr size_t TRAY_LABEL_MAX_CHARS = 35;

struct TrayMenuEntry;

struct TrayMenuItem {
    std::string id;
    std::string label;
    bool enabled = true;
    bool operator==(const TrayMenuItem&) const = default;
};

struct TrayMenuSubmenu {
    std::string label;
    std::vector<TrayMenuEntry> children;
    bool operator==(const TrayMenuSubmenu&) const;
};

struct TrayMenuSeparator {
    bool operator==(const TrayMenuSeparator&) const = default;
};

struct TrayMenuEntry {
    std::variant<TrayMenuItem, TrayMenuSubmenu, TrayMenuSeparator> value;
    bool operator==(const TrayMenuEntry&) const = default;
};

struct TrayMenuModel {
    std::vector<TrayMenuEntry> entries;
    std::vector<models::CollectionMenuItem> menu_items;
    std::vector<models::ClipboardHistory> recent_history;
    bool locked = false;
};

struct MenuTreeNode {
    models::CollectionMenuItem item;
    std::vector<MenuTreeNode> children;
};

// What a build reads; the program fills it from the items and history
// services, tests directly.
struct TrayMenuSources {
    Result<std::vector<models::CollectionMenuItem>> menu_items;
    std::vector<models::ClipboardHistory> recent_history;
    settings::SettingsMap settings;
    std::function<std::string(std::string_view key)> translate;
};

// "Failed to retrieve items from database" when the menu items did not load.
Result<TrayMenuModel> build_tray_menu_model(const TrayMenuSources& sources);

std::vector<MenuTreeNode> build_menu_tree(const std::vector<models::CollectionMenuItem>& items, const std::optional<std::string>& parent);
void menu_tree_to_entries(const std::vector<MenuTreeNode>& nodes, bool locked, std::vector<TrayMenuEntry>& out);
std::vector<text::Pattern> mask_word_regexes(const std::vector<std::string>& words);
std::vector<TrayMenuEntry> build_recent_history_entries(const std::vector<models::ClipboardHistory>& histories,
    const std::vector<std::string>& mask_words, const std::vector<text::Pattern>& mask_patterns,
    const std::function<std::string(std::string_view key)>& translate);

// The label a history record gets in the menu.
std::string history_label(const models::ClipboardHistory& history, const std::vector<std::string>& mask_words,
    const std::vector<text::Pattern>& mask_patterns, const std::function<std::string(std::string_view key)>& translate);

}
