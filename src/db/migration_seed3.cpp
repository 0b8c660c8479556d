// First-run demo boards and clips. Built from a table so the 43 named columns
// are written once; the values are fixed, nothing here comes from outside.
#include "db/migrations.hpp"

#include <string>
#include <vector>

namespace corvanta::db {

namespace {

// One row of the items table, reduced to the columns that differ between demo entries; item_row
// fills in the rest with constants. The pointers refer to string literals, so nothing has to be
// freed. language comes last and has a default, which lets an entry leave it out and be stored
// with a NULL detected_language.
struct DemoItem {
    const char* id;
    const char* name;
    const char* description; // nullptr is NULL
    const char* value;       // nullptr is NULL
    bool is_board;
    const char* language = nullptr;
};

// Boards come first, then the clips. The ids are the keys that demo_placements uses for both item
// and parent, and no compile-time check ties the two tables together, so an id changed here must
// be changed there too. Several differ in a single character, such as ZSHe6S5w6XAU0OOhHBAsn
// (Address) and ZSHe2S5w6XAU0OOhHBAsn (Hello World JS).
const DemoItem demo_items[] = {
    { "e6DWNga23mqAQAGPEZIIY", "My Personal Clips", "Clips with my personal information", nullptr, true },
    { "iIjaw4FUqVqlpkXgF3C7U", "Code Snippets", "Most used code snippets", nullptr, true },
    { "oVB7PmYmo3JoAAB0c1Oal", "Screenshots", "Recent screenshot", nullptr, true },
    { "VXmC8SLi3bwK2s0jjetyT", "Web Research", "Links, images and text from the web", nullptr, true },
    { "JXmC8SLi3bwK2s0jjetyT", "Notes and Information", nullptr, nullptr, true },
    { "BXmC8SLi3bwK2s0jjetyZ", "My Information", nullptr, nullptr, true },
    { "u2dkElWRNRwE9203zLPku", "Name", "My first name", "Alex Example", false },
    { "u3dkElWRNRwE9903zLPku", "Email", "My personal email account", "alex@example.com", false },
    { "ZSHe6S5w6XAU0OOhHBAs2", "Bank", "Bank information",
      "Bank Name: [b]XYZ Bank[/b]\nAccount Number: [b]123456789[/b]\nRouting Number: [b]987654321[/b]", false },
    { "ZSHe6S5w6XAU0OOhHBAs1", "Phone", "Phone number", "+1 (555) 555-55-55", false },
    { "ZSHe6S5w6XAU0OOhHBAsn", "Address", "Location address", "123 Example Street, Springfield, 00000", false },
    { "ZSHe2S5w6XAU0OOhHBAsn", "Hello World JS", "Hello World in JavaScript", "console.log('Hello, World!');", false, "javascript" },
    { "BSHe2S5w6XAU0OOhHBAsn", "Print Line Rust", "Print line in Rust", "println!(\"Hello, World!\");", false, "rust" },
    { "DSHe2S5w6XAU0OOhHBAsn", "Float Right Flex CSS", "Float right container with CSS", "margin-left: auto;", false, "css" },
    { "Z3dkElWRNRwE9903zLPku", "Example Search", "Search the web", "https://search.example.com", false },
    { "Y3dkElWRNRwE9903zLPku", "Service Providers", "Service Provider Contacts",
      "Electrician: Sam Sparks, +1 (555) 555-01-01\nPlumber: Pat Pipes, +1 (555) 555-02-02", false },
    { "N3dkElWRNRwE9903zLPku", "Another Search", "Another web search", "https://find.example.org", false },
    { "N3dkZlWRNRwE9903zLPku", "Trending Videos", "Trending videos of the day", "https://videos.example.net/trending", false },
    { "I3dkElWRNRwE9903zLPku", "Computer specs", "My Current computer specification",
      "Processor: 8-core 3.6 GHz\nMemory: 32 GB\nStorage: 1 TB SSD\nOperating system: Linux", false },
    { "T3dkElWRNRwE9903zLPku", "Shopping Lists", "Everyday Shopping Lists", "- Milk\n- Bread\n- Eggs\n- Butter", false },
    { "T1dkElWRNRwE9903zLPku", "My sizes", "My Clothing Sizes", "Shirt Size: Medium\nShoe Size: 10", false },
    { "T9dkElWRNRwE9903zLPku", "Home Internet Settings", "Home Internet Settings (WIFI and Router)",
      "Router address: 192.168.0.1\nRouter user: admin\nRouter password: [copy]example-router-password[/copy]\n"
      "WIFI name: Example-WIFI\nWIFI password: [mask]example-wifi-password[/mask]", false },
};

// Puts one demo item into a tab, either at the top level (null parent) or inside the board whose
// item id is parent. It becomes one collection_clips row.
struct DemoPlacement {
    const char* item;
    const char* tab;
    const char* parent; // nullptr is NULL
    // Position among the entries that share the same tab and parent; the numbering starts again at
    // 1 for each such group.
    int order;
};

// Both tab ids are written out again as literals in the tabs INSERT of build_seed3. Change them
// together, or the placements will name a tab that the script does not create.
constexpr const char* your_clips = "Oo30zUZZ0j3n1ILexXOdx";
constexpr const char* web_links = "Oo10zUZZ0j3n1ILexXOdc";

// Each demo item is placed exactly once, and each parent is a board. Boards may nest: Computer
// specs sits in My Information, which sits in Notes and Information, at the top level of
// your_clips.
const DemoPlacement demo_placements[] = {
    { "e6DWNga23mqAQAGPEZIIY", your_clips, nullptr, 1 },
    { "JXmC8SLi3bwK2s0jjetyT", your_clips, nullptr, 2 },
    { "iIjaw4FUqVqlpkXgF3C7U", your_clips, nullptr, 3 },
    { "VXmC8SLi3bwK2s0jjetyT", web_links, nullptr, 1 },
    { "oVB7PmYmo3JoAAB0c1Oal", web_links, nullptr, 2 },
    { "Y3dkElWRNRwE9903zLPku", your_clips, "JXmC8SLi3bwK2s0jjetyT", 1 },
    { "BXmC8SLi3bwK2s0jjetyZ", your_clips, "JXmC8SLi3bwK2s0jjetyT", 2 },
    { "u2dkElWRNRwE9203zLPku", your_clips, "e6DWNga23mqAQAGPEZIIY", 1 },
    { "u3dkElWRNRwE9903zLPku", your_clips, "e6DWNga23mqAQAGPEZIIY", 2 },
    { "ZSHe6S5w6XAU0OOhHBAs1", your_clips, "e6DWNga23mqAQAGPEZIIY", 3 },
    { "ZSHe6S5w6XAU0OOhHBAsn", your_clips, "e6DWNga23mqAQAGPEZIIY", 4 },
    { "ZSHe6S5w6XAU0OOhHBAs2", your_clips, "e6DWNga23mqAQAGPEZIIY", 3 },
    { "ZSHe2S5w6XAU0OOhHBAsn", your_clips, "iIjaw4FUqVqlpkXgF3C7U", 1 },
    { "BSHe2S5w6XAU0OOhHBAsn", your_clips, "iIjaw4FUqVqlpkXgF3C7U", 2 },
    { "DSHe2S5w6XAU0OOhHBAsn", your_clips, "iIjaw4FUqVqlpkXgF3C7U", 3 },
    { "N3dkElWRNRwE9903zLPku", web_links, "VXmC8SLi3bwK2s0jjetyT", 1 },
    { "Z3dkElWRNRwE9903zLPku", web_links, "VXmC8SLi3bwK2s0jjetyT", 2 },
    { "N3dkZlWRNRwE9903zLPku", web_links, "VXmC8SLi3bwK2s0jjetyT", 3 },
    { "I3dkElWRNRwE9903zLPku", your_clips, "BXmC8SLi3bwK2s0jjetyZ", 1 },
    { "T3dkElWRNRwE9903zLPku", your_clips, "BXmC8SLi3bwK2s0jjetyZ", 2 },
    { "T1dkElWRNRwE9903zLPku", your_clips, "BXmC8SLi3bwK2s0jjetyZ", 3 },
    { "T9dkElWRNRwE9903zLPku", your_clips, "BXmC8SLi3bwK2s0jjetyZ", 3 },
};

// Turns text into an SQL literal. Null becomes the bare keyword NULL, while an empty string would
// become '' and so stay distinct from NULL. Newlines and double quotes pass through unchanged,
// since neither ends a single-quoted literal.
std::string quoted(const char* text)
{
    if (!text)
        return "NULL";
    std::string out = "'";
    for (const char* c = text; *c; ++c) {
        // A quote inside an SQL literal is written twice. The JavaScript clip console.log('Hello,
        // World!'); becomes 'console.log(''Hello, World!'');', and without the doubling its first
        // inner quote would end the literal and break the whole script.
        if (*c == '\'')
            out += '\'';
        out += *c;
    }
    return out + "'";
}

// The values are matched by position to the column list in build_seed3, so a column added, removed
// or moved there needs the same change here. The long runs of FALSE make a shift by one easy to
// miss.
std::string item_row(const DemoItem& item)
{
    // The two flags are opposites, so a row is either a board or a clip, never both. The same
    // field also picks border_width below: 0 for a board, 2 for a clip.
    const char* board = item.is_board ? "TRUE" : "FALSE";
    const char* clip = item.is_board ? "FALSE" : "TRUE";
    return "(" + quoted(item.id) + ", " + quoted(item.name) + ", " + quoted(item.description) + ", " + quoted(item.value)
        + ", NULL, " + (item.is_board ? "0" : "2")
        + ", FALSE, NULL, 0, 0, 0, NULL, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, NULL, "
        + quoted(item.language) + ", TRUE, FALSE, FALSE, FALSE, FALSE, " + board + ", FALSE, " + clip
        + ", FALSE, FALSE, FALSE, NULL, NULL, NULL, 1, FALSE, NULL, 1685592000, 1685592000, '2023-06-01 00:00:00', '2023-06-01 00:00:00')";
}

// Writes items first, then tabs, then placements, because a placement names its item, tab and
// parent by id and those rows should exist by then. The script inserts no collection itself, so
// the one its rows name has to come from elsewhere.
std::string build_seed3()
{
    std::string script;
    for (const auto& item : demo_items) {
        script += "INSERT INTO items (item_id, name, description, value, color, border_width, is_image, image_path_full_res, "
                  "image_preview_height, image_height, image_width, image_data_url, is_image_data, is_masked, is_text, is_code, "
                  "is_link, is_video, has_emoji, has_masked_words, links, detected_language, is_active, is_disabled, is_deleted, "
                  "is_folder, is_separator, is_board, is_menu, is_clip, is_protected, is_pinned, is_favorite, size, layout, "
                  "layout_items_max_width, layout_split, show_description, pinned_order_number, created_at, updated_at, "
                  "created_date, updated_date) VALUES ";
        script += item_row(item) + ";\n";
    }
    // The collection id and the first tab id differ in one letter only: Oo30wUZZ is the
    // collection, Oo30zUZZ the tab.
    script += "INSERT INTO tabs (tab_id, collection_id, tab_name, tab_is_active, tab_is_hidden, tab_order_number, tab_color, "
              "tab_layout, tab_layout_split, tab_is_protected) VALUES "
              "('Oo30zUZZ0j3n1ILexXOdx', 'Oo30wUZZ0j3n1ILexXOdx', 'Your Clips', TRUE, FALSE, 0, NULL, NULL, 2, FALSE), "
              "('Oo10zUZZ0j3n1ILexXOdc', 'Oo30wUZZ0j3n1ILexXOdx', 'Web Links', TRUE, FALSE, 1, NULL, NULL, 2, FALSE);\n";
    for (const auto& placement : demo_placements) {
        // For the first placement this yields the item id, the your_clips id, an unquoted NULL for
        // the parent, and 1.
        script += "INSERT INTO collection_clips (collection_id, item_id, tab_id, parent_id, order_number) VALUES "
                  "('Oo30wUZZ0j3n1ILexXOdx', " + quoted(placement.item) + ", " + quoted(placement.tab) + ", "
            + quoted(placement.parent) + ", " + std::to_string(placement.order) + ");\n";
    }
    return script;
}

}

const char* seed3_script()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // and callers must not free it. C++ guarantees that concurrent first calls build it once.
    static const std::string script = build_seed3();
    return script.c_str();
}

}
