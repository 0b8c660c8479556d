/*
 * Turns stored menu items, recent clipboard history and settings into tray menu entries held as
 * plain data. build_tray_menu_model drives the work: the flat item rows become a tree, the tree
 * becomes entries, and then a separator, the history part, the window entries and the quit entry
 * follow. The locked flag is read once at the start and handed to the steps whose output depends
 * on it, so one build cannot mix both states. Labels are cut and masked here, before they enter
 * the model.
 */
#include "menu/tray_menu_model.hpp"

#include <algorithm>

#include "services/settings/setting_values.hpp"
#include "services/text/clip_text.hpp"
#include "services/text/unicode.hpp"
#include "support/log.hpp"

namespace corvanta::menu {

namespace {

using Translate = std::function<std::string(std::string_view key)>;

TrayMenuEntry item(std::string id, std::string label, bool enabled = true)
{
    return { TrayMenuItem { std::move(id), std::move(label), enabled } };
}

TrayMenuEntry submenu(std::string label, std::vector<TrayMenuEntry> children)
{
    return { TrayMenuSubmenu { std::move(label), std::move(children) } };
}

TrayMenuEntry separator() { return { TrayMenuSeparator {} }; }

// Splits at white space and joins the words with single spaces, so line breaks and tabs in a clip
// do not reach the label: "a", a line break and "b" give "a b". A missing value gives an empty
// text.
std::string joined_words(const std::optional<std::string>& value)
{
    std::string out;
    const std::string whole = value.value_or("");
    for (auto word : text::split_white_space(whole)) {
        if (!out.empty())
            out += ' ';
        out += word;
    }
    return out;
}

// `length` is the character count of the full text, not of `text`, which callers may have cut
// already. A clip of 40 characters arrives as its first 35 with length 40 and still gets the dots;
// measuring the cut text would lose them.
std::string shortened(std::string_view text, size_t length)
{
    if (length <= TRAY_LABEL_MAX_CHARS)
        return std::string(text);
    return std::string(text::first_chars(text, TRAY_LABEL_MAX_CHARS)) + "...";
}

// Masks every mask word found near the start of the text; ranges that overlap
// are masked as one.
std::string masked_words_label(const std::string& text, size_t length, const std::vector<std::string>& words,
    const std::vector<text::Pattern>& patterns)
{
    size_t longest = 0;
    for (const auto& word : words)
        longest = std::max(longest, text::char_count(word));
    // The search window reaches past the label by the longest mask word, so a word that starts
    // inside the label is found whole. With a longest word of 8, 43 characters are searched;
    // cutting at 35 first would leave half a word that no pattern matches.
    std::string working(text::first_chars(text, longest + TRAY_LABEL_MAX_CHARS));
    std::vector<std::pair<size_t, size_t>> ranges;
    for (const auto& pattern : patterns)
        for (auto range : pattern.match_ranges(working))
            ranges.push_back(range);
    // Ranges were collected pattern by pattern; once sorted by start, each needs comparing with
    // the last merged range only.
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<size_t, size_t>> merged;
    for (auto range : ranges) {
        // Ranges 2-6 and 4-9 become 2-9, and taking the larger end keeps 2-9 when 3-5 follows.
        // Without merging, the unsigned `start - copied` below would wrap around for the second
        // range.
        if (!merged.empty() && range.first < merged.back().second)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    std::string out;
    size_t copied = 0;
    for (auto [start, end] : merged) {
        out.append(working, copied, start - copied);
        out += text::mask_text(std::string_view(working).substr(start, end - start));
        copied = end;
    }
    // Adds what follows the last range, or the whole window when nothing matched.
    out.append(working, copied);
    return shortened(out, length);
}

// Returns a list so that the part can be absent: no history gives no entries at all, not even the
// capture toggle.
std::vector<TrayMenuEntry> recent_history_part(const TrayMenuSources& sources, bool locked)
{
    const Translate& translate = sources.translate;
    if (sources.recent_history.empty())
        return {};
    // While locked, one disabled item stands in for the submenu, so the function returns before
    // any history label is built.
    if (locked)
        return { item("history_is_disabled", translate("recent_history"), false) };
    const bool capture_on = settings::read(sources.settings, models::setting::isHistoryEnabled);
    std::vector<TrayMenuEntry> children;
    // Turning capture off does not hide the older entries; they stay listed under this disabled
    // notice.
    if (!capture_on)
        children.push_back(item("history_is_disabled", translate("history_capture_is_disabled"), false));
    auto words = settings::get_auto_mask_words(sources.settings);
    auto entries = build_recent_history_entries(sources.recent_history, words, mask_word_regexes(words), translate);
    children.insert(children.end(), entries.begin(), entries.end());
    children.push_back(separator());
    // The same text serves as the entry's id and as its translation key.
    const char* toggle = capture_on ? "disable_history_capture" : "enable_history_capture";
    children.push_back(item(toggle, translate(toggle)));
    return { submenu(translate("recent_history"), std::move(children)) };
}

void window_entries(const TrayMenuSources& sources, bool locked, std::vector<TrayMenuEntry>& out)
{
    const Translate& translate = sources.translate;
    // The locked entry keeps the id "open", the one the normal single-window entry uses; just the
    // label differs.
    if (locked) {
        out.push_back(item("open", translate("unlock_corvanta")));
        return;
    }
    out.push_back(item("open_quick_paste", translate("open_quick_paste")));
    if (settings::read(sources.settings, models::setting::isSplitView)) {
        out.push_back(submenu(translate("open_corvanta"),
            { item("open_history", translate("history_window")), item("open", translate("boards_window")),
                item("open_both", translate("both_windows")), separator(), item("join_windows", translate("join_windows")) }));
    } else {
        out.push_back(item("open", translate("open_corvanta")));
    }
}

}

// Defined outside the header's struct because TrayMenuEntry is still incomplete there. Comparing
// `children` descends through nested submenus.
bool TrayMenuSubmenu::operator==(const TrayMenuSubmenu& other) const { return label == other.label && children == other.children; }

// Each call scans the whole list for the children of one parent; an empty `parent` selects the top
// level. Only chosen items are descended into, so an inactive or deleted folder takes its whole
// subtree out of the menu.
std::vector<MenuTreeNode> build_menu_tree(const std::vector<models::CollectionMenuItem>& items, const std::optional<std::string>& parent)
{
    std::vector<const models::CollectionMenuItem*> chosen;
    for (const auto& candidate : items)
        if (candidate.parent_id == parent && candidate.is_active && !candidate.is_deleted)
            chosen.push_back(&candidate);
    // A stable sort keeps items with equal order numbers in their input order.
    std::stable_sort(chosen.begin(), chosen.end(), [](auto* left, auto* right) { return left->order_number < right->order_number; });
    std::vector<MenuTreeNode> nodes;
    for (const auto* chosen_item : chosen) {
        // A parent chain that loops back would never end; such items cannot be reached from the top.
        if (parent && chosen_item->item_id == *parent)
            continue;
        nodes.push_back({ *chosen_item, build_menu_tree(items, chosen_item->item_id) });
    }
    return nodes;
}

void menu_tree_to_entries(const std::vector<MenuTreeNode>& nodes, bool locked, std::vector<TrayMenuEntry>& out)
{
    for (const auto& node : nodes) {
        const auto& entry = node.item;
        if (entry.is_separator) {
            out.push_back(separator());
        } else if (entry.is_folder && locked) {
            // A locked folder becomes a plain disabled item, so its children do not show up in the
            // menu.
            out.push_back(item(entry.item_id, entry.name, false));
        } else if (entry.is_folder) {
            std::vector<TrayMenuEntry> children;
            // Passing false is right here, since this branch is reached only when the menu is not
            // locked.
            menu_tree_to_entries(node.children, false, children);
            out.push_back(submenu(entry.name, std::move(children)));
        } else {
            out.push_back(item(entry.item_id, entry.name, !locked && !entry.is_disabled));
        }
    }
}

// Words are compiled as literals, so "a.b" matches a real dot and not any character. A word that
// does not compile is left out, so the result may be shorter than `words` and the two must not be
// paired by index.
std::vector<text::Pattern> mask_word_regexes(const std::vector<std::string>& words)
{
    std::vector<text::Pattern> patterns;
    for (const auto& word : words)
        if (auto compiled = text::Pattern::compile(word, text::CaseInsensitive | text::Literal))
            patterns.push_back(std::move(*compiled));
    return patterns;
}

std::string history_label(const models::ClipboardHistory& history, const std::vector<std::string>& mask_words,
    const std::vector<text::Pattern>& mask_patterns, const Translate& translate)
{
    std::string label;
    // An unset flag counts as no image, and unset sizes print as 0, as in "0x0".
    if (history.is_image == true) {
        label = translate("clipboard_image_size") + " " + std::to_string(history.image_width.value_or(0)) + "x"
            + std::to_string(history.image_height.value_or(0));
    } else {
        std::string text = joined_words(history.value);
        size_t length = text::char_count(text);
        // Word masking is skipped for a fully masked entry, because the whole label is masked at
        // the end anyway.
        bool mask_words_here = history.has_masked_words == true && history.is_masked != true && !mask_words.empty();
        label = mask_words_here ? masked_words_label(text, length, mask_words, mask_patterns) : shortened(text::first_chars(text, TRAY_LABEL_MAX_CHARS), length);
    }
    return history.is_masked == true ? text::mask_text(label) : label;
}

std::vector<TrayMenuEntry> build_recent_history_entries(const std::vector<models::ClipboardHistory>& histories,
    const std::vector<std::string>& mask_words, const std::vector<text::Pattern>& mask_patterns, const Translate& translate)
{
    std::vector<TrayMenuEntry> entries;
    for (const auto& history : histories)
        entries.push_back(item(history.history_id, history_label(history, mask_words, mask_patterns, translate)));
    return entries;
}

Result<TrayMenuModel> build_tray_menu_model(const TrayMenuSources& sources)
{
    const bool locked = settings::read(sources.settings, models::setting::isAppLocked);
    if (!sources.menu_items) {
        // The detailed cause goes to the log only; the caller receives a fixed text.
        log::err("Error retrieving items from the database: " + sources.menu_items.error().message);
        return fail("Failed to retrieve items from database");
    }
    TrayMenuModel model;
    auto tree = build_menu_tree(*sources.menu_items, std::nullopt);
    // The tree is also empty when every stored item is inactive or deleted, so the hint can appear
    // although rows exist.
    if (tree.empty())
        model.entries.push_back(item("add_first_menu_item", sources.translate("add_first_item_here")));
    else
        menu_tree_to_entries(tree, locked, model.entries);
    model.entries.push_back(separator());
    for (auto& entry : recent_history_part(sources, locked))
        model.entries.push_back(std::move(entry));
    window_entries(sources, locked, model.entries);
    model.entries.push_back(item("quit", sources.translate("quit")));
    model.menu_items = *sources.menu_items;
    model.recent_history = sources.recent_history;
    model.locked = locked;
    return model;
}

}
