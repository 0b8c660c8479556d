#pragma once
// Where rows of served history pages stood, so a later page can seek from a
// known row instead of counting its offset down the date index. A position
// is trusted only under the history stamp it was read with: the stamp is
// renewed by every insert, delete and date change, and it is read in the same
// transaction as the page, so an equal stamp means the same order of rows.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "schema/history_statements.hpp"

namespace corvanta::history_service {

struct PageAnchor {
    std::int64_t position = 0;
    schema::HistoryPageKey key;
};

class PageAnchors {
public:
    // The remembered row nearest above `offset` (at or before it) under `stamp`.
    std::optional<PageAnchor> nearest(std::int64_t stamp, std::int64_t offset) const;
    // Remembers a row of a page read under `stamp`; a new stamp forgets the old rows.
    void remember(std::int64_t stamp, const PageAnchor& anchor);

private:
    static constexpr std::size_t max_anchors = 1024;

    mutable std::mutex m_mutex;
    std::optional<std::int64_t> m_stamp;
    std::map<std::int64_t, schema::HistoryPageKey> m_anchors;
};

// The one the history pages of this process share.
PageAnchors& page_anchors();

}
