// The built-in migrations: the schema of the eight tables, the first-run rows
// and the later column additions. Versions already recorded in a database are
// never run again, so these texts must not change once released.
#include "db/migrations.hpp"

#include "models/setting_keys.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace corvanta::db {

namespace {

// Deleting a collection takes its tabs and placements with it; deleting an item takes its
// placements, while its children stay with a NULL parent_id. SQLite enforces this only on
// connections with foreign_keys on. An item appears once per collection in collection_menu, but
// may sit on several tabs in collection_clips, whose key includes tab_id. link_metadata allows one
// row per history entry and one per item; NULLs do not clash, so a row may fill just one of the
// two. SQLite does not enforce the VARCHAR lengths. Columns added by later migrations are not
// listed here.
constexpr const char* create_collections = R"SQL(
CREATE TABLE collections (
  collection_id VARCHAR(50) PRIMARY KEY NOT NULL,
  title VARCHAR(255) NOT NULL,
  description VARCHAR(255),
  is_default BOOLEAN NOT NULL DEFAULT FALSE,
  is_enabled BOOLEAN NOT NULL DEFAULT TRUE,
  is_selected BOOLEAN NOT NULL DEFAULT FALSE,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  created_date TIMESTAMP NOT NULL,
  updated_date TIMESTAMP NOT NULL
);

CREATE TABLE items (
  item_id VARCHAR(50) PRIMARY KEY NOT NULL,
  name VARCHAR(255) NOT NULL,
  description VARCHAR(255),
  value VARCHAR(255),
  color VARCHAR(50),
  border_width INT DEFAULT 0,
  is_image BOOLEAN DEFAULT FALSE,
  image_path_full_res VARCHAR(255),
  image_preview_height INT DEFAULT 0,
  image_height INT DEFAULT 0,
  image_width INT DEFAULT 0,
  image_data_url VARCHAR(255),
  image_type VARCHAR(255),
  image_hash VARCHAR(255),
  image_scale INT DEFAULT 1,
  is_image_data BOOLEAN DEFAULT FALSE,
  is_masked BOOLEAN DEFAULT FALSE,
  is_text BOOLEAN DEFAULT FALSE,
  is_form BOOLEAN DEFAULT FALSE,
  is_template BOOLEAN DEFAULT FALSE,
  is_code BOOLEAN DEFAULT FALSE,
  is_link BOOLEAN DEFAULT FALSE,
  is_path BOOLEAN DEFAULT FALSE,
  is_file BOOLEAN DEFAULT FALSE,
  is_pinned BOOLEAN DEFAULT FALSE,
  is_favorite BOOLEAN DEFAULT FALSE,
  is_protected BOOLEAN DEFAULT FALSE,
  is_command BOOLEAN DEFAULT FALSE,
  is_web_request BOOLEAN DEFAULT FALSE,
  is_web_scraping BOOLEAN DEFAULT FALSE,
  is_video BOOLEAN DEFAULT FALSE,
  has_emoji BOOLEAN DEFAULT FALSE,
  has_masked_words BOOLEAN DEFAULT FALSE,
  path_type VARCHAR(20),
  icon VARCHAR(20),
  icon_visibility VARCHAR(20),
  command_request_output TEXT,
  command_request_last_run_at BIGINT,
  request_options TEXT,
  form_template_options TEXT,
  links TEXT,
  detected_language VARCHAR(20),
  is_active BOOLEAN NOT NULL DEFAULT TRUE,
  is_disabled BOOLEAN NOT NULL DEFAULT FALSE,
  is_deleted BOOLEAN NOT NULL DEFAULT FALSE,
  is_folder BOOLEAN NOT NULL DEFAULT FALSE,
  is_separator BOOLEAN NOT NULL DEFAULT FALSE,
  is_board BOOLEAN NOT NULL DEFAULT FALSE,
  is_menu BOOLEAN NOT NULL DEFAULT FALSE,
  is_clip BOOLEAN NOT NULL DEFAULT FALSE,
  size VARCHAR(10),
  layout VARCHAR(10),
  layout_items_max_width VARCHAR(10),
  layout_split INT NOT NULL DEFAULT 1,
  show_description BOOLEAN DEFAULT TRUE,
  pinned_order_number INT DEFAULT 0,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  created_date TIMESTAMP NOT NULL,
  updated_date TIMESTAMP NOT NULL
);

CREATE TABLE tabs (
  tab_id VARCHAR(50) PRIMARY KEY NOT NULL,
  collection_id VARCHAR(50) NOT NULL,
  tab_name VARCHAR(255) NOT NULL,
  tab_is_active BOOLEAN NOT NULL DEFAULT TRUE,
  tab_is_hidden BOOLEAN NOT NULL DEFAULT FALSE,
  tab_order_number INT NOT NULL DEFAULT 0,
  tab_color VARCHAR(50),
  tab_layout VARCHAR(10),
  tab_layout_split INT NOT NULL DEFAULT 2,
  tab_is_protected BOOLEAN NOT NULL DEFAULT FALSE,
  FOREIGN KEY (collection_id) REFERENCES collections(collection_id) ON DELETE CASCADE
);

CREATE TABLE collection_menu (
  collection_id VARCHAR(50) NOT NULL,
  item_id VARCHAR(50) NOT NULL,
  parent_id VARCHAR(50),
  order_number INT NOT NULL DEFAULT 0,
  FOREIGN KEY (collection_id) REFERENCES collections(collection_id) ON DELETE CASCADE,
  FOREIGN KEY (item_id) REFERENCES items(item_id) ON DELETE CASCADE,
  FOREIGN KEY (parent_id) REFERENCES items(item_id) ON DELETE SET NULL,
  PRIMARY KEY (collection_id, item_id)
);

CREATE TABLE collection_clips (
  collection_id VARCHAR(50) NOT NULL,
  item_id VARCHAR(50) NOT NULL,
  tab_id VARCHAR(50) NOT NULL,
  parent_id VARCHAR(50),
  order_number INT NOT NULL DEFAULT 0,
  FOREIGN KEY (collection_id) REFERENCES collections(collection_id) ON DELETE CASCADE,
  FOREIGN KEY (item_id) REFERENCES items(item_id) ON DELETE CASCADE,
  FOREIGN KEY (tab_id) REFERENCES tabs(tab_id) ON DELETE CASCADE,
  FOREIGN KEY (parent_id) REFERENCES items(item_id) ON DELETE SET NULL,
  PRIMARY KEY (collection_id, item_id, tab_id)
);

CREATE TABLE clipboard_history (
  history_id VARCHAR(50) PRIMARY KEY NOT NULL,
  title VARCHAR(255),
  value VARCHAR(255),
  value_preview VARCHAR(150),
  value_more_preview_lines INT DEFAULT 0,
  value_more_preview_chars INT DEFAULT 0,
  value_hash VARCHAR(255),
  is_image BOOLEAN DEFAULT FALSE,
  image_path_full_res VARCHAR(255),
  image_data_low_res BLOB,
  image_preview_height INT DEFAULT 0,
  image_height INT DEFAULT 0,
  image_width INT DEFAULT 0,
  image_data_url VARCHAR(255),
  image_hash VARCHAR(255),
  is_image_data BOOLEAN DEFAULT FALSE,
  is_masked BOOLEAN DEFAULT FALSE,
  is_text BOOLEAN DEFAULT FALSE,
  is_code BOOLEAN DEFAULT FALSE,
  is_link BOOLEAN DEFAULT FALSE,
  is_video BOOLEAN DEFAULT FALSE,
  has_emoji BOOLEAN DEFAULT FALSE,
  has_masked_words BOOLEAN DEFAULT FALSE,
  is_pinned BOOLEAN DEFAULT FALSE,
  is_favorite BOOLEAN DEFAULT FALSE,
  links TEXT,
  detected_language VARCHAR(20),
  pinned_order_number INT DEFAULT 0,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  created_date TIMESTAMP NOT NULL,
  updated_date TIMESTAMP NOT NULL
);

CREATE TABLE settings (
  name TEXT PRIMARY KEY NOT NULL UNIQUE,
  value_text TEXT,
  value_bool BOOLEAN,
  value_int INTEGER
);

CREATE TABLE link_metadata (
  metadata_id VARCHAR(50) PRIMARY KEY NOT NULL,
  history_id VARCHAR(50) UNIQUE,
  item_id VARCHAR(50) UNIQUE,
  link_url VARCHAR(255),
  link_title VARCHAR(255),
  link_description TEXT,
  link_image VARCHAR(255),
  link_domain VARCHAR(255),
  link_favicon TEXT,
  FOREIGN KEY (history_id) REFERENCES clipboard_history(history_id) ON DELETE CASCADE,
  FOREIGN KEY (item_id) REFERENCES items(item_id) ON DELETE CASCADE
);

CREATE INDEX idx_image_hash ON clipboard_history(image_hash);
CREATE INDEX idx_value_hash ON clipboard_history(value_hash);
)SQL";

// The reverse of the creation order, so a table goes before the tables it refers to. With foreign
// keys on, SQLite deletes a table's rows before dropping it, and dropping collections first would
// cascade into tables still present. The two indexes go with clipboard_history.
constexpr const char* drop_collections = R"SQL(
DROP TABLE link_metadata;
DROP TABLE settings;
DROP TABLE clipboard_history;
DROP TABLE collection_clips;
DROP TABLE collection_menu;
DROP TABLE tabs;
DROP TABLE items;
DROP TABLE collections;
)SQL";

// One collection is default, selected and enabled; the other two start disabled. The ids are fixed
// because seed2 hangs its menu entries on the first collection and unseed deletes by id. Units
// differ between the tables: created_at is in milliseconds in clipboard_history (1696707981208 is
// 2023-10-07 19:46:21.208 UTC) but in seconds in collections (1685592000 falls on 2023-06-01). The
// welcome row has the later updated_date, so it comes first when the history is read newest first.
// The text must end its last statement with a semicolon, as seeds_script appends the settings
// insert directly.
constexpr const char* seed_rows = R"SQL(
INSERT INTO collections (collection_id, title, description, is_default, is_selected, is_enabled, created_at, updated_at, created_date, updated_date) VALUES
  ('Oo30wUZZ0j3n1ILexXOdx', 'Personal collection', 'Your personal menu items collection', TRUE, TRUE, TRUE, 1685592000, 1685592000, '2023-06-01 00:00:00', '2023-06-01 00:00:00'),
  ('5EoJsePkXxUqby3BvrzKk', 'Work collection', 'Work menu collection for your work related items', FALSE, FALSE, FALSE, 1685592000, 1685592000, '2023-06-01 00:00:00', '2023-06-01 00:00:00'),
  ('Xw9dvUr0jK19nwdSMRRZH', 'AI prompt collection', 'AI prompt collection to help you boost your creative skills', FALSE, FALSE, FALSE, 1685592000, 1685592000, '2023-06-01 00:00:00', '2023-06-01 00:00:00');

INSERT INTO clipboard_history (history_id, title, value, value_preview, value_more_preview_lines, value_more_preview_chars, value_hash, is_image, image_path_full_res, image_data_low_res, image_preview_height, image_height, image_width, image_data_url, image_hash, is_image_data, is_masked, is_text, is_code, is_link, is_video, has_emoji, has_masked_words, is_pinned, is_favorite, links, detected_language, pinned_order_number, created_at, updated_at, created_date, updated_date) VALUES
  ('EXog1zZzYpkV8R7ZCvWCZ', 'Welcome to the Clipboard History', 'Welcome to the Clipboard History', NULL, 0, 0, NULL, FALSE, NULL, NULL, 0, 0, 0, NULL, NULL, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, NULL, NULL, NULL, 1696707981208, 1696707981208, '2023-10-07 19:46:21.208581', '2023-10-07 19:46:21.208581'),
  ('EXog2zZzYpkV8R7ZCvWCZ', 'Copy something to the clipboard, and it will appear in your history', 'Copy something to the clipboard, and it will appear in your history', NULL, 0, 0, NULL, FALSE, NULL, NULL, 0, 0, 0, NULL, NULL, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, NULL, NULL, NULL, 1688769981000, 1688769981000, '2023-07-07 19:46:21.208581', '2023-07-07 19:46:21.208581');

)SQL";

// Writes a value as an SQL literal, because a migration is plain script text with no parameters to
// bind. The overloads below do the same for the other two value columns of settings.
std::string sql_value(const std::optional<std::string>& text)
{
    // An absent text becomes the bare word NULL, whereas an empty one becomes '' and stays a
    // value. Quoting the word would store four letters instead.
    if (!text)
        return "NULL";
    std::string quoted = "'";
    // A quote inside an SQL literal is written twice, or it would end the literal early: it's
    // becomes 'it''s'. Backslashes need no such care, since SQLite takes them as ordinary
    // characters.
    for (char c : *text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// Three outcomes, not two: an absent value must stay NULL and not turn into FALSE, so the outer
// test comes before the value is read. SQLite stores TRUE and FALSE as 1 and 0.
std::string sql_value(std::optional<bool> value) { return value ? (*value ? "TRUE" : "FALSE") : "NULL"; }
// A set 0 is written as 0; only an absent value gives NULL.
std::string sql_value(std::optional<std::int32_t> value) { return value ? std::to_string(*value) : "NULL"; }

// The first-run settings rows, from the settings table's first-run column
// (models/setting_keys.def). They give the text this migration was released
// with; a default changed there changes what new databases start with only.
std::string first_run_settings_script()
{
    // All rows go into a single INSERT, so a repeated name, which the primary key refuses, makes
    // the whole statement fail and leaves none of the rows behind.
    std::string script = "INSERT INTO settings (name, value_text, value_bool, value_int) VALUES";
    const auto rows = models::first_run_settings();
    // Counts by index because the last row ends differently from the others. At least one row is
    // needed: with none the text would stop after VALUES, which is not valid SQL.
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const auto& row = rows[at];
        // With two rows, the first sees 1 < 2 and ends in a comma, the second sees 2 < 2 fail and
        // ends the statement with a semicolon. A row with only its bool set to true reads ('name',
        // NULL, TRUE, NULL). The name is placed between quotes as it is, without sql_value, so a
        // setting's name must not contain a quote.
        script += "\n  ('" + row.name + "', " + sql_value(row.value_text) + ", " + sql_value(row.value_bool) + ", "
            + sql_value(row.value_int) + ")" + (at + 1 < rows.size() ? "," : ";\n");
    }
    return script;
}

const char* seeds_script()
{
    // Built on the first call and kept until the program ends, so the pointer returned below stays
    // valid for whoever holds it. A local string that was not static would be gone on return. The
    // collections and history rows come first, the settings after them.
    static const std::string script = seed_rows + first_run_settings_script();
    return script.c_str();
}

// Settings are emptied completely, including rows written after the first run, while history and
// collections lose only the seeded ids. These ids must match the ones in seed_rows. Where foreign
// keys are enforced, removing the collections also removes their tabs and placements, but the
// items themselves remain.
constexpr const char* unseed = R"SQL(
DELETE FROM settings;
DELETE FROM clipboard_history WHERE history_id IN ('EXog1zZzYpkV8R7ZCvWCZ', 'EXog2zZzYpkV8R7ZCvWCZ');
DELETE FROM collections WHERE collection_id IN ('Oo30wUZZ0j3n1ILexXOdx', '5EoJsePkXxUqby3BvrzKk', 'Xw9dvUr0jK19nwdSMRRZH');
)SQL";

// Needs the first collection from seed_rows, and inserts the items before the menu rows that refer
// to them; with foreign keys on, the other order would fail. The result is a small menu: Menu Demo
// at 1, a separator at 2 (the item named "-", with is_separator set) and Menu Folder at 4. Menu
// Demo 2 has the folder as its parent and order number 1, so numbering starts again under each
// parent.
constexpr const char* seed2 = R"SQL(
INSERT INTO items (item_id, name, description, value, color, is_image, image_path_full_res, image_preview_height, image_height, image_width, image_data_url, is_image_data, is_masked, is_text, is_code, is_link, is_video, has_emoji, has_masked_words, is_pinned, is_protected, links, detected_language, is_active, is_disabled, is_deleted, is_folder, is_separator, is_board, is_menu, is_clip, size, layout, show_description, created_at, updated_at, created_date, updated_date) VALUES
  ('e5DWNga23mqAQAGPEZIIY', 'Menu Demo', 'This is a description for Menu Demo', 'Menu Demo Text', '', FALSE, NULL, 0, 0, 0, NULL, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, NULL, NULL, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, NULL, NULL, TRUE, 1685592000, 1685592000, '2023-06-01 00:00:00', '2023-06-01 00:00:00'),
  ('iIjaw3FUqVqlpkXgF3C7U', '-', 'This is a description for Menu Item 1', '-', '', FALSE, NULL, 0, 0, 0, NULL, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, NULL, NULL, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, NULL, NULL, TRUE, 1685592000, 1685592000, '2023-06-01 00:00:00', '2023-06-01 00:00:00'),
  ('IoB81DoQPlJ2PihCiA38j', 'Menu Demo 2', 'This is a description for Menu Demo 2', 'Menu Demo 2 Text', '', FALSE, NULL, 0, 0, 0, NULL, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, NULL, NULL, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, NULL, NULL, TRUE, 1685592000, 1685592000, '2023-06-01 00:00:00', '2023-06-01 00:00:00'),
  ('ZSHe3S5w6XAU0OOhHBAsn', 'Menu Folder', 'This is a description for Menu Folder', 'folder', '', FALSE, NULL, 0, 0, 0, NULL, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, NULL, NULL, TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, FALSE, NULL, NULL, TRUE, 1685592000, 1685592000, '2023-06-01 00:00:00', '2023-06-01 00:00:00');

INSERT INTO collection_menu (collection_id, item_id, parent_id, order_number) VALUES
  ('Oo30wUZZ0j3n1ILexXOdx', 'e5DWNga23mqAQAGPEZIIY', NULL, 1),
  ('Oo30wUZZ0j3n1ILexXOdx', 'iIjaw3FUqVqlpkXgF3C7U', NULL, 2),
  ('Oo30wUZZ0j3n1ILexXOdx', 'ZSHe3S5w6XAU0OOhHBAsn', NULL, 4),
  ('Oo30wUZZ0j3n1ILexXOdx', 'IoB81DoQPlJ2PihCiA38j', 'ZSHe3S5w6XAU0OOhHBAsn', 1);
)SQL";

}

// The list is built on the first call and the same vector is returned from then on, so callers may
// keep the reference. Building it here rather than as a global also means the settings table is
// read when it is first needed, not during static initialization, where the order between source
// files is not fixed.
const std::vector<Migration>& built_in_migrations()
{
    // The order is a dependency order: the seeds need the tables, seed2 needs a seeded collection,
    // and the ALTER statements need the tables they extend. A new migration therefore belongs at
    // the end. Rows that exist when a column is added read its default, so older links get FALSE
    // for link_is_track and NULL for the track texts. The undo text of seed2 and seeds3 is just an
    // SQL comment, so running it removes none of their rows.
    static const std::vector<Migration> migrations = {
        { "2023-08-05-153510_create_collections", create_collections, drop_collections, true },
        { "2023-08-05-230732_seeds", seeds_script(), unseed, true },
        { "2023-08-07-141400_seed2", seed2, "-- This file should undo anything in `up.sql`", true },
        { "2023-10-24-164344_seeds3", seed3_script(), "-- This file should undo anything in `up.sql`", true },
        { "2024-06-26-160020_link_meta_mp3_id3_update",
          "ALTER TABLE link_metadata ADD COLUMN link_track_artist VARCHAR(255);\n"
          "ALTER TABLE link_metadata ADD COLUMN link_track_title VARCHAR(255);\n"
          "ALTER TABLE link_metadata ADD COLUMN link_track_album VARCHAR(255);\n"
          "ALTER TABLE link_metadata ADD COLUMN link_track_year VARCHAR(4);\n"
          "ALTER TABLE link_metadata ADD COLUMN link_is_track BOOLEAN DEFAULT FALSE;\n"
          "ALTER TABLE items ADD COLUMN item_options TEXT;\n",
          "ALTER TABLE link_metadata DROP COLUMN link_track_artist;\n"
          "ALTER TABLE link_metadata DROP COLUMN link_track_title;\n"
          "ALTER TABLE link_metadata DROP COLUMN link_track_album;\n"
          "ALTER TABLE link_metadata DROP COLUMN link_track_year;\n"
          "ALTER TABLE link_metadata DROP COLUMN link_is_track;\n"
          "ALTER TABLE items DROP COLUMN item_options;\n",
          true },
        { "2024-06-29-010924_add_history_options",
          "ALTER TABLE clipboard_history ADD COLUMN history_options TEXT;\n",
          "ALTER TABLE clipboard_history DROP COLUMN history_options;\n", true },
        { "2024-07-30-220029_adding_copied_from_app",
          "ALTER TABLE clipboard_history ADD COLUMN copied_from_app VARCHAR(255);\n",
          "ALTER TABLE clipboard_history DROP COLUMN copied_from_app;\n", true },
    };
    return migrations;
}

}
