#pragma once
// Work a large history clear leaves for after its commit, and a start after
// a kill finds undone: filling the search index again, and overwriting the
// pages the clear freed. Runs on the blocking pool, one run at a time.
#include <mutex>

namespace corvanta::history_service {

class History;

// Whether a run is going and how often it was asked for since it last
// looked (History::upkeep_runs).
struct UpkeepRuns {
    std::mutex mutex;
    int asks = 0;
    bool running = false;
};

// Asks for a run; an ask made while one runs makes it run once more.
void start_history_upkeep(History& history);

}
