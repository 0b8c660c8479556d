/*
 * Answers dialog requests from scripted state instead of showing windows. The three dialog methods
 * share record(), which checks for a failure, stores the request and copies the answer under the
 * lock. Callbacks run afterwards on the calling thread with the lock released, and scripted
 * answers stay in force until changed.
 */
#include "platform/fake/fake_dialogs.hpp"

namespace corvanta::platform {

void FakeDialogs::answer_save_with(std::filesystem::path path)
{
    std::lock_guard lock(m_mutex);
    m_answer = SaveAnswer::Path;
    m_path = std::move(path);
}

void FakeDialogs::cancel_saves()
{
    std::lock_guard lock(m_mutex);
    // Any earlier path stays stored but is not used while the answer is Cancel.
    m_answer = SaveAnswer::Cancel;
}

void FakeDialogs::drop_saves()
{
    std::lock_guard lock(m_mutex);
    m_answer = SaveAnswer::Drop;
}

void FakeDialogs::drop_main_work(bool drop)
{
    std::lock_guard lock(m_mutex);
    m_drop_work = drop;
}

void FakeDialogs::fail_with(std::string text)
{
    std::lock_guard lock(m_mutex);
    m_failure = std::move(text);
}

std::vector<SaveFileOptions> FakeDialogs::save_requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

template<typename Options, typename Read>
auto FakeDialogs::record(std::vector<Options>& requests, Options options, Read read_answer) -> Result<decltype(read_answer())>
{
    std::lock_guard lock(m_mutex);
    // A failing request returns before it is recorded, so the request lists hold only dialogs that
    // got as far as an answer.
    if (!m_failure.empty())
        return fail(m_failure);
    requests.push_back(std::move(options));
    return read_answer();
}

Status FakeDialogs::save_file(SaveFileOptions options, SavePathFn answer)
{
    // Kind and path are copied together, so a change from another thread cannot mix two scripts.
    // With Drop, neither branch below runs: the call succeeds but the callback is never invoked.
    auto [kind, path] = TRY(record(m_requests, std::move(options), [this] { return std::pair(m_answer, m_path); }));
    if (kind == SaveAnswer::Path)
        answer(std::move(path));
    else if (kind == SaveAnswer::Cancel)
        answer(std::nullopt);
    return {};
}

void FakeDialogs::answer_messages(bool ok)
{
    std::lock_guard lock(m_mutex);
    m_message_ok = ok;
}

void FakeDialogs::answer_open_with(std::vector<std::filesystem::path> paths)
{
    std::lock_guard lock(m_mutex);
    m_open_paths = std::move(paths);
}

std::vector<MessageOptions> FakeDialogs::message_requests() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<OpenOptions> FakeDialogs::open_requests() const
{
    std::lock_guard lock(m_mutex);
    return m_opens;
}

Status FakeDialogs::message(MessageOptions options, MessageAnswerFn answer)
{
    answer(TRY(record(m_messages, std::move(options), [this] { return m_message_ok; })));
    return {};
}

Status FakeDialogs::open(OpenOptions options, OpenPathsFn answer)
{
    auto paths = TRY(record(m_opens, std::move(options), [this] { return m_open_paths; }));
    // An empty list stands for a cancelled dialog, so the callback receives no value rather than
    // an empty selection.
    if (paths.empty())
        answer(std::nullopt);
    else
        answer(std::move(paths));
    return {};
}

Status FakeDialogs::run_on_main(std::function<void()> work)
{
    std::unique_lock lock(m_mutex);
    if (!m_failure.empty())
        return fail(m_failure);
    bool drop = m_drop_work;
    // The mutex is not recursive, so work that calls back into this object would deadlock if the
    // lock were still held.
    lock.unlock();
    if (!drop)
        work();
    return {};
}

}
