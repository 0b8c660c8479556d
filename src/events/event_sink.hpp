#pragma once
// Event delivery to the pages: a named event with a JSON payload (text) to
// every page that listens, or only to one window. The shell implements it;
// tools and tests use their own.
#include <string>

namespace corvanta::events {

class EventSink {
public:
    virtual ~EventSink() = default;

    // Any thread.
    virtual void emit(const std::string& event, const std::string& payload_json) = 0;
    virtual void emit_to(const std::string& window_label, const std::string& event, const std::string& payload_json) = 0;
};

}
