#pragma once
// Where rows of the history stand in the page order, so a page can seek from
// a known row instead of counting its offset down the date index: every
// `walk_spacing`th row from one walk of the index, and the first and last
// rows of served pages. Positions hold under the history stamp they were read
// with and are carried along the logged changes to a later one: a row that
// arrives above an anchor moves it down by one, one that leaves from above it
// moves it up by one. Where the log cannot lead from the stamp held to the
// present one, every anchor is dropped.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "services/history/page_stamp.hpp"
#include "schema/history_statements.hpp"

namespace corvanta::history_service {

struct PageAnchor {
    std::int64_t position = 0;
    schema::HistoryPageKey key;
};

class PageAnchors {
public:
    // About 500 anchors for a million rows; a page seeks at most this far.
    static constexpr std::int64_t walk_spacing = 2048;

    using ReadChanges = std::function<Result<std::vector<HistoryPageChange>>(std::int64_t after)>;

    // Brings the anchors to `state` through the changes `read_changes` gives,
    // then answers the one nearest above `offset` (at or before it).
    std::optional<PageAnchor> nearest(const HistoryPageState& state, std::int64_t offset, const ReadChanges& read_changes);
    // Remembers a row of a page read under `state`, while the anchors are at it.
    void remember(const HistoryPageState& state, const PageAnchor& anchor);
    // Takes the anchors of a walk made under `state` in place of the ones held
    // (keeping the remembered rows when they are at the same state).
    void install(const HistoryPageState& state, const HistoryPageWalk& walk);
    // Whether a walk's anchors are held.
    bool walked() const;
    // Whether a page at `offset` would count down more than two spacings from
    // its anchor where a walk would give a near one.
    bool wants_walk(std::int64_t offset) const;
    // Claims the one walk that may run at a time; false while one runs.
    bool start_walk() { return !m_walking.exchange(true); }
    void end_walk() { m_walking = false; }
    // The bytes the anchors take, for the memory figures.
    std::size_t memory() const;

private:
    struct Held {
        PageAnchor anchor;
        bool from_walk = false;
    };

    static constexpr std::size_t max_remembered = 1024;

    bool follow(const std::vector<HistoryPageChange>& changes, const HistoryPageState& state);
    // The last anchor at or before `offset`; the mutex is held.
    const Held* at_or_before(std::int64_t offset) const;
    void apply(const HistoryPageChange& change);
    void drop(const HistoryPageState& state);

    mutable std::mutex m_mutex;
    std::optional<HistoryPageState> m_state;
    // By position, which is by key, newest first.
    std::vector<Held> m_anchors;
    std::size_t m_remembered = 0;
    bool m_walked = false;
    // The history's length under the state held, known after a walk.
    std::int64_t m_rows = 0;
    std::atomic<bool> m_walking { false };
};


}
