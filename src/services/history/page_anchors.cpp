/*
 * Keeps a sorted list of rows whose position in the history is known, and carries it from one
 * history state to the next. A page first calls nearest, which follows the logged changes or drops
 * the list, and may then add its own rows with remember; a background walk delivers its rows
 * through install. The public methods here take the mutex themselves, and the private ones rely on
 * it being held.
 */
#include "services/history/page_anchors.hpp"

#include <algorithm>
#include <tuple>

namespace corvanta::history_service {

namespace {

using Spot = HistoryPageSpot;

// Whether the row with `key` (its date text) comes before `spot` in the page
// order, which is SQLite's descending order: blobs, texts (bytewise), then
// numbers and nulls.
bool before(const schema::HistoryPageKey& key, const Spot& spot)
{
    // A text key comes before a number or null, and after a blob.
    if (spot.rank != Spot::Rank::Text)
        return spot.rank == Spot::Rank::BelowText;
    // Greater means earlier because the order is descending; on equal dates the higher rowid comes
    // first.
    return std::tie(key.updated_date, key.row_id) > std::tie(spot.key.updated_date, spot.key.row_id);
}

}

std::optional<PageAnchor> PageAnchors::nearest(const HistoryPageState& state, std::int64_t offset, const ReadChanges& read_changes)
{
    std::lock_guard lock(m_mutex);
    if (m_state != state) {
        std::optional<std::vector<HistoryPageChange>> changes;
        // The log is read only if there is something to carry over. A walk without anchors counts
        // too, because its row total has to follow the changes.
        if (m_state && (m_walked || !m_anchors.empty())) {
            if (auto read = read_changes(m_state->last_change))
                changes = std::move(*read);
        }
        if (!changes || !follow(*changes, state))
            drop(state);
    }
    auto at = at_or_before(offset);
    return at ? std::optional(at->anchor) : std::nullopt;
}

// The pointer holds until m_anchors changes. With anchors at 0, 2048 and 4096, offset 3000 finds
// 4096 as the first one after it and answers 2048; offset 2048 answers 2048 itself.
const PageAnchors::Held* PageAnchors::at_or_before(std::int64_t offset) const
{
    auto after = std::upper_bound(m_anchors.begin(), m_anchors.end(), offset,
        [](std::int64_t position, const Held& held) { return position < held.anchor.position; });
    return after == m_anchors.begin() ? nullptr : &*std::prev(after);
}

// Judges by the state last brought in, without reading the log. Offsets below 4096 need no walk,
// nor do those past the known end. For offset 10000 an anchor at 6144 is near enough (3856 rows),
// one at 4096 is not (5904).
bool PageAnchors::wants_walk(std::int64_t offset) const
{
    std::lock_guard lock(m_mutex);
    if (offset < 2 * walk_spacing || (m_walked && offset >= m_rows))
        return false;
    if (!m_walked)
        return true;
    auto at = at_or_before(offset);
    return !at || offset - at->anchor.position > 2 * walk_spacing;
}

// Only an unbroken chain of changes from the stamp held to `state` carries
// the positions over.
bool PageAnchors::follow(const std::vector<HistoryPageChange>& changes, const HistoryPageState& state)
{
    // The whole chain is checked before anything is applied, so a refusal leaves no half-shifted
    // positions. The number check catches a trimmed log: after change 7 the next must be 8.
    std::int64_t stamp = m_state->stamp, number = m_state->last_change;
    for (const auto& change : changes) {
        if (change.stamp_before != stamp || change.number != number + 1)
            return false;
        stamp = change.stamp_after;
        number = change.number;
    }
    if (stamp != state.stamp || number != state.last_change)
        return false;
    for (const auto& change : changes)
        apply(change);
    m_state = state;
    return true;
}

// The removal goes first, so the added place is judged in the order without the old row. Say
// anchors stand at 0, 2048 and 4096, and the row at 3000 gets the newest date: the removal turns
// 4096 into 4095, then the insertion moves the three to 1, 2049 and 4096.
void PageAnchors::apply(const HistoryPageChange& change)
{
    auto first_after = [&](const Spot& spot) {
        return std::partition_point(m_anchors.begin(), m_anchors.end(), [&](const Held& held) { return before(held.anchor.key, spot); });
    };
    auto shift = [&](std::vector<Held>::iterator from, std::int64_t by) {
        for (; from != m_anchors.end(); ++from)
            from->anchor.position += by;
    };
    if (change.removed) {
        auto at = first_after(*change.removed);
        // An anchor on the removed row itself goes, as its key no longer marks that place. erase
        // returns the next anchor, from which the shift continues.
        if (at != m_anchors.end() && change.removed->rank == Spot::Rank::Text && at->anchor.key == change.removed->key) {
            m_remembered -= at->from_walk ? 0 : 1;
            at = m_anchors.erase(at);
        }
        shift(at, -1);
        --m_rows;
    }
    if (change.added) {
        shift(first_after(*change.added), 1);
        ++m_rows;
    }
}

void PageAnchors::drop(const HistoryPageState& state)
{
    m_anchors.clear();
    m_remembered = 0;
    m_walked = false;
    m_rows = 0;
    // The new state is kept although the list is empty, so remember can fill it again.
    m_state = state;
}

void PageAnchors::remember(const HistoryPageState& state, const PageAnchor& anchor)
{
    std::lock_guard lock(m_mutex);
    // A position read under another state may be off by the rows changed since.
    if (m_state != state)
        return;
    if (m_remembered >= max_remembered) {
        // At the limit the remembered rows go together, while the walk's anchors stay.
        std::erase_if(m_anchors, [](const Held& held) { return !held.from_walk; });
        m_remembered = 0;
    }
    auto at = std::lower_bound(m_anchors.begin(), m_anchors.end(), anchor.position,
        [](const Held& held, std::int64_t position) { return held.anchor.position < position; });
    if (at != m_anchors.end() && at->anchor.position == anchor.position)
        return;
    m_anchors.insert(at, { anchor, false });
    ++m_remembered;
}

void PageAnchors::install(const HistoryPageState& state, const HistoryPageWalk& walk)
{
    std::lock_guard lock(m_mutex);
    // The walk's state wins even if the one held is newer; the next call to nearest carries it
    // forward through the log.
    if (m_state != state)
        drop(state);
    std::vector<Held> merged;
    merged.reserve(walk.keys.size() + m_remembered);
    for (const auto& [position, key] : walk.keys)
        merged.push_back({ { position, key }, true });
    for (auto& held : m_anchors)
        if (!held.from_walk)
            merged.push_back(std::move(held));
    // Walk anchors were put in first and the sort is stable, so where a remembered row has the
    // same position, unique keeps the walk's.
    std::stable_sort(merged.begin(), merged.end(), [](const Held& a, const Held& b) { return a.anchor.position < b.anchor.position; });
    merged.erase(std::unique(merged.begin(), merged.end(), [](const Held& a, const Held& b) { return a.anchor.position == b.anchor.position; }),
        merged.end());
    // Counted afresh because duplicates may have gone.
    m_remembered = static_cast<std::size_t>(std::count_if(merged.begin(), merged.end(), [](const Held& held) { return !held.from_walk; }));
    m_anchors = std::move(merged);
    m_walked = true;
    m_rows = walk.rows;
}

bool PageAnchors::walked() const
{
    std::lock_guard lock(m_mutex);
    return m_walked;
}

std::size_t PageAnchors::memory() const
{
    std::lock_guard lock(m_mutex);
    std::size_t bytes = m_anchors.capacity() * sizeof(Held);
    // Short dates are taken to lie inside the string object, which sizeof(Held) covers; a capacity
    // of 30 adds 31 bytes, with the terminator.
    for (const auto& held : m_anchors)
        bytes += held.anchor.key.updated_date.capacity() > 15 ? held.anchor.key.updated_date.capacity() + 1 : 0;
    return bytes;
}

}
