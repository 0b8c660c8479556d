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

Status FakeDialogs::save_file(SaveFileOptions options, SavePathFn answer)
{
    std::unique_lock lock(m_mutex);
    if (!m_failure.empty())
        return fail(m_failure);
    m_requests.push_back(std::move(options));
    auto kind = m_answer;
    auto path = m_path;
    lock.unlock();
    if (kind == SaveAnswer::Path)
        answer(std::move(path));
    else if (kind == SaveAnswer::Cancel)
        answer(std::nullopt);
    return {};
}

Status FakeDialogs::run_on_main(std::function<void()> work)
{
    std::unique_lock lock(m_mutex);
    if (!m_failure.empty())
        return fail(m_failure);
    bool drop = m_drop_work;
    lock.unlock();
    if (!drop)
        work();
    return {};
}

}
