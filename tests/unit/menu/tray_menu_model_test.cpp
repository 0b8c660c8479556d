/*
 * Checks the step from stored menu items, recent clips and settings to the entries of a tray menu.
 * Layout cases fill a TrayMenuSources through the small builders below, run build_tray_menu_model
 * and flatten the result with outline, so order, nesting, ids, labels and disabled state are
 * compared as one string. The translate function given to the sources returns its key, which is
 * why expected labels read like keys. The tree and label steps are also called directly, without a
 * model around them.
 */
#include "menu/tray_menu_model.hpp"

#include <gtest/gtest.h>

#include "services/text/clip_text.hpp"
#include "support/log.hpp"

using namespace corvanta;
using menu::TrayMenuEntry;

namespace {

// The menu as one line: "[id:label]" items ("~" when disabled), "{label: ...}" submenus, "|" separators.
std::string outline(const std::vector<TrayMenuEntry>& entries)
{
    std::string out;
    for (const auto& entry : entries) {
        // The space goes before an entry and not after it, and a nested call starts with its own
        // empty string, so neither a menu nor a submenu gets stray spaces at its ends.
        if (!out.empty())
            out += ' ';
        // The last branch takes whatever is neither an item nor a submenu, so a new kind of entry
        // would also print as "|" until it gets its own case.
        if (auto* item = std::get_if<menu::TrayMenuItem>(&entry.value))
            out += "[" + std::string(item->enabled ? "" : "~") + item->id + ":" + item->label + "]";
        else if (auto* sub = std::get_if<menu::TrayMenuSubmenu>(&entry.value))
            out += "{" + sub->label + ": " + outline(sub->children) + "}";
        else
            out += "|";
    }
    return out;
}

// Turns is_active on because the tree leaves inactive rows out; a case that needs another flag
// sets it on the returned item.
models::CollectionMenuItem menu_item(std::string id, std::string name, std::int32_t order, std::optional<std::string> parent = std::nullopt)
{
    models::CollectionMenuItem item;
    item.item_id = std::move(id);
    item.name = std::move(name);
    item.order_number = order;
    item.parent_id = std::move(parent);
    item.is_active = true;
    return item;
}

models::ClipboardHistory history(std::string id, std::optional<std::string> value)
{
    models::ClipboardHistory out;
    out.history_id = std::move(id);
    out.value = std::move(value);
    return out;
}

menu::TrayMenuSources sources(std::vector<models::CollectionMenuItem> items = {}, std::vector<models::ClipboardHistory> recent = {})
{
    menu::TrayMenuSources out { std::move(items), std::move(recent), {}, [](std::string_view key) { return std::string(key); } };
    return out;
}

void set_bool(menu::TrayMenuSources& in, const std::string& name, bool value)
{
    in.settings[name] = { name, std::nullopt, value, std::nullopt };
}

// Takes value() unchecked, so it suits sources that must build; the failing load calls
// build_tray_menu_model itself.
std::string built(const menu::TrayMenuSources& in) { return outline(menu::build_tray_menu_model(in).value().entries); }

}

TEST(TrayMenuModel, Layouts)
{
    EXPECT_EQ(built(sources()), "[add_first_menu_item:add_first_item_here] | [open_quick_paste:open_quick_paste] [open:open_corvanta] [quit:quit]");

    // Turning capture off does not hide clips already stored: h1 stays listed below a disabled
    // notice, and the submenu ends with the item that turns capture on again.
    auto off = sources({}, { history("h1", "one") });
    set_bool(off, "isHistoryEnabled", false);
    EXPECT_EQ(built(off), "[add_first_menu_item:add_first_item_here] | {recent_history: [~history_is_disabled:history_capture_is_disabled] "
                          "[h1:one] | [enable_history_capture:enable_history_capture]} [open_quick_paste:open_quick_paste] "
                          "[open:open_corvanta] [quit:quit]");

    auto folder = menu_item("f", "Folder", 0);
    folder.is_folder = true;
    // A locked menu gives away no contents: the folder shrinks to a disabled item without its
    // child A, the clip h1 is not listed, and quick paste is gone. The open item keeps its id and
    // changes its label.
    auto locked = sources({ folder, menu_item("a", "A", 0, "f"), menu_item("b", "B", 1) }, { history("h1", "one") });
    set_bool(locked, "isAppLocked", true);
    EXPECT_EQ(built(locked), "[~f:Folder] [~b:B] | [~history_is_disabled:recent_history] [open:unlock_corvanta] [quit:quit]");

    auto split = sources({ folder, menu_item("a", "A", 0, "f") });
    set_bool(split, "isSplitView", true);
    EXPECT_EQ(built(split), "{Folder: [a:A]} | [open_quick_paste:open_quick_paste] {open_corvanta: [open_history:history_window] "
                            "[open:boards_window] [open_both:both_windows] | [join_windows:join_windows]} [quit:quit]");
}

TEST(TrayMenuModel, MenuTreeRules)
{
    // With both flags set the separator wins, so this row prints as "|" and not as an empty
    // submenu.
    auto separator_folder = menu_item("s", "Sep", 2);
    separator_folder.is_separator = true;
    separator_folder.is_folder = true;
    auto inactive = menu_item("i", "Inactive", 0);
    inactive.is_active = false;
    auto deleted = menu_item("d", "Deleted", 0);
    deleted.is_deleted = true;
    auto disabled = menu_item("x", "Disabled", 5);
    disabled.is_disabled = true;
    // A row that is its own parent cannot be reached from the top level, so it drops out instead
    // of recursing without end.
    auto loop = menu_item("l", "Loop", 0, "l");
    // Rows sort by order number, giving -1, 1, 1, 2, 5. The two rows with order 1 keep their input
    // order, so z comes before y. The child of an inactive row and the orphan go missing with
    // their parents.
    auto items = std::vector { menu_item("z", "Second", 1), menu_item("y", "First", 1), separator_folder, inactive,
        menu_item("c", "Child of inactive", 0, "i"), deleted, menu_item("o", "Orphan", 0, "missing"), disabled, loop, menu_item("n", "Neg", -1) };
    std::vector<TrayMenuEntry> entries;
    menu::menu_tree_to_entries(menu::build_menu_tree(items, std::nullopt), false, entries);
    EXPECT_EQ(outline(entries), "[n:Neg] [z:Second] [y:First] | [~x:Disabled]");
}

TEST(TrayMenuModel, HistoryLabels)
{
    auto translate = [](std::string_view key) { return key == "clipboard_image_size" ? std::string("Clipboard Image size") : std::string(key); };
    auto label = [&](models::ClipboardHistory record, std::vector<std::string> words = {}) {
        return menu::history_label(record, words, menu::mask_word_regexes(words), translate);
    };
    // The limit is 35 characters: 35 pass unchanged, 36 are cut to 35 and get three dots on top.
    EXPECT_EQ(label(history("a", std::string(35, 'x'))), std::string(35, 'x'));
    EXPECT_EQ(label(history("a", std::string(36, 'x'))), std::string(35, 'x') + "...");
    EXPECT_EQ(label(history("a", "  two \n\n words  ")), "two words");
    // Length is counted in characters and not bytes: "é" takes two bytes in UTF-8 but counts as
    // one, leaving room for 34 more.
    EXPECT_EQ(label(history("a", "é" + std::string(40, 'y'))), "é" + std::string(34, 'y') + "...");

    auto image = history("i", std::nullopt);
    image.is_image = true;
    // The height is left unset on purpose and shows as 0 in the label.
    image.image_width = 800;
    EXPECT_EQ(label(image), "Clipboard Image size 800x0");

    auto secret = history("s", "my Password here");
    EXPECT_EQ(label(secret, { "password" }), "my Password here");
    // The word list has no effect until the record carries this flag. The match then ignores case,
    // and the clip's own spelling, "Password", is what gets masked.
    secret.has_masked_words = true;
    EXPECT_EQ(label(secret, { "password" }), "my " + text::mask_text("Password") + " here");

    auto masked = history("m", std::string(40, 'q'));
    masked.is_masked = true;
    // A masked clip is shortened first and masked as a whole afterwards, dots included.
    EXPECT_EQ(label(masked), text::mask_text(std::string(35, 'q') + "..."));
}

TEST(TrayMenuModel, OverlappingMaskWordsMaskOnce)
{
    auto record = history("s", "abcdef tail");
    record.has_masked_words = true;
    // In "abcdef" the first word covers characters 0 to 3 and the second 2 to 5. The two ranges
    // join into one, so "cd" is not masked twice, while "tail" stays a mask of its own after the
    // space.
    std::vector<std::string> words { "abcd", "cdef", "tail" };
    EXPECT_EQ(menu::history_label(record, words, menu::mask_word_regexes(words), [](std::string_view key) { return std::string(key); }),
        text::mask_text("abcdef") + " " + text::mask_text("tail"));
}

TEST(TrayMenuModel, FailedMenuLoadIsReported)
{
    auto in = sources();
    in.menu_items = fail("disk I/O error");
    // The capture has to exist before the build, which logs the cause; the returned error carries
    // just the general message.
    log::Capture capture;
    auto model = menu::build_tray_menu_model(in);
    ASSERT_FALSE(model);
    EXPECT_EQ(model.error().message, "Failed to retrieve items from database");
    EXPECT_TRUE(capture.contains("Error retrieving items from the database: disk I/O error"));
}

TEST(TrayMenuModel, EqualModelsCompareEqual)
{
    auto first = menu::build_tray_menu_model(sources({ menu_item("a", "A", 0) }, { history("h", "x") })).value();
    auto second = menu::build_tray_menu_model(sources({ menu_item("a", "A", 0) }, { history("h", "x") })).value();
    EXPECT_EQ(first.entries, second.entries);
    // Layouts shows that quit is the last entry. The replacement keeps its id but changes the
    // label, so equality must look inside the entries.
    second.entries.back() = TrayMenuEntry { menu::TrayMenuItem { "quit", "Quit", false } };
    EXPECT_NE(first.entries, second.entries);
}
