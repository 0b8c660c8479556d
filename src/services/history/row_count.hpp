#pragma once
// The number of history rows without counting them each time: counting a
// million rows reads every page of an index (a tenth of a second or more),
// while the page log (page_stamp.hpp) says which rows came and went
// since the last count. The last count is kept by the History and carried
// along the log; where the log does not lead from it (a large clear, too
// many changes), the rows are counted again.
#include <cstdint>
#include <mutex>
#include <optional>

#include "db/connection.hpp"
#include "services/history/page_stamp.hpp"
#include "support/result.hpp"

namespace corvanta::history_service {

class History;

// The last count (History::row_count).
struct RowCount {
    std::mutex mutex;
    std::optional<HistoryPageState> state;
    std::int64_t rows = 0;
};

// Reads one snapshot: call it inside a transaction (or as the only read).
Result<std::int64_t> count_history_rows(History& history, db::Connection& connection);

// Takes a count made elsewhere in one snapshot under `state` (the page walk
// after start-up reads every row anyway), so the first count after a start
// carries it along instead of reading a million rows.
void remember_history_row_count(History& history, const HistoryPageState& state, std::int64_t rows);

}
