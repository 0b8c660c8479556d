#include "db/history_page_stamp.hpp"

namespace corvanta::db {

namespace {

// A fresh random value rather than a count: a restored copy of the database
// cannot bring back a stamp that was seen before with other rows.
constexpr const char* create_stamp = R"sql(
CREATE TABLE IF NOT EXISTS clipboard_history_page_stamp (stamp INTEGER NOT NULL);
INSERT INTO clipboard_history_page_stamp (stamp)
  SELECT random() WHERE NOT EXISTS (SELECT 1 FROM clipboard_history_page_stamp);
CREATE TRIGGER IF NOT EXISTS clipboard_history_page_stamp_insert AFTER INSERT ON clipboard_history BEGIN
  UPDATE clipboard_history_page_stamp SET stamp = random();
END;
CREATE TRIGGER IF NOT EXISTS clipboard_history_page_stamp_delete AFTER DELETE ON clipboard_history BEGIN
  UPDATE clipboard_history_page_stamp SET stamp = random();
END;
CREATE TRIGGER IF NOT EXISTS clipboard_history_page_stamp_update AFTER UPDATE OF updated_date ON clipboard_history BEGIN
  UPDATE clipboard_history_page_stamp SET stamp = random();
END;
)sql";

}

Status prepare_history_page_stamp(Connection& connection)
{
    auto created = connection.exec_batch(std::string("BEGIN IMMEDIATE;") + create_stamp + "COMMIT;");
    if (!created)
        (void)connection.exec_batch("ROLLBACK");
    return created;
}

}
