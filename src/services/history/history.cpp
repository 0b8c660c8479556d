/*
 * Builds the history service's shared state and guards the part that captures change. A new text
 * is compared with the last recorded one, first by application and time, then by its whitespace
 * and normalised forms; unless it is skipped, it takes that one's place. The last text and the
 * capture counter share one mutex.
 */
#include "services/history/history.hpp"

#include "services/history/text_forms.hpp"

namespace corvanta::history_service {

namespace {

// Borrows the caller's text and application name, so it must not outlive them.
struct Copied {
    std::string_view text;
    const std::optional<std::string>& app;
    std::int64_t at_ms;
};

bool same_text_rule_applies(const std::optional<std::string>& stored_app, std::int64_t stored_at_ms, const Copied& candidate)
{
    if (!candidate.app || candidate.app->empty() || candidate.app->starts_with("Corvanta"))
        return false;
    if (stored_app != candidate.app)
        return false;
    std::int64_t elapsed = candidate.at_ms - stored_at_ms;
    // Stored at 5,000, a copy at 5,999 still qualifies; 6,000 does not, nor does 4,999, after the
    // clock was set back.
    return elapsed >= 0 && elapsed <= 999;
}

// Texts that already match once whitespace is collapsed answer false, so a plain repeat is not
// skipped.
bool is_reformatted_copy(const std::string& stored, std::string_view text)
{
    auto plain = collapse_whitespace(stored);
    if (plain.empty() || plain == collapse_whitespace(text))
        return false;
    return plain == normalize_for_same_copy_check(text);
}

}

std::shared_ptr<History> History::create(std::shared_ptr<db::Database> database, HistoryOptions options)
{
    return std::shared_ptr<History>(new History(std::move(database), std::move(options)));
}

History::History(std::shared_ptr<db::Database> database, HistoryOptions options)
    : m_database(std::move(database))
    , m_clock(std::move(options.clock))
    , m_write_window(options.write_window)
{
}

std::chrono::steady_clock::time_point History::write_deadline() const { return std::chrono::steady_clock::now() + m_write_window; }

bool History::skip_as_same_text(const std::string& text, const std::optional<std::string>& app)
{
    Copied candidate { text, app, now_ms() };
    std::lock_guard lock(m_capture_mutex);
    if (m_last_copied && same_text_rule_applies(m_last_copied->app, m_last_copied->copied_at_ms, candidate)
        && is_reformatted_copy(m_last_copied->text, text))
        return true;
    // A skipped copy never gets here, so the time window keeps running from the last recorded
    // copy.
    m_last_copied = LastCopiedText { text, app, candidate.at_ms };
    return false;
}

void History::clear_last_copied_text()
{
    std::lock_guard lock(m_capture_mutex);
    m_last_copied.reset();
}

void History::increment_capture_counter()
{
    std::lock_guard lock(m_capture_mutex);
    ++m_capture_counter;
}

void History::reset_capture_counter()
{
    std::lock_guard lock(m_capture_mutex);
    m_capture_counter = 0;
}

std::int32_t History::read_capture_counter() const
{
    std::lock_guard lock(m_capture_mutex);
    return static_cast<std::int32_t>(m_capture_counter);
}

}
