#pragma once
// Named places between the statements of a multi-statement write, where a
// test can end the process as a kill would at the worst moment, to show that
// the write leaves all or nothing. Without a handler (always, outside tests)
// a point costs one atomic load.
#include <atomic>
#include <string_view>

namespace corvanta::fault {

using Handler = void (*)(std::string_view point);

inline std::atomic<Handler>& handler_slot()
{
    static std::atomic<Handler> slot { nullptr };
    return slot;
}

inline void set_handler(Handler handler) { handler_slot().store(handler); }

inline void point(std::string_view name)
{
    if (auto handler = handler_slot().load(std::memory_order_relaxed))
        handler(name);
}

}
