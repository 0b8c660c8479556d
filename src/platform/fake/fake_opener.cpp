/*
 * Records requests to open or launch things instead of carrying them out. Each request is stored
 * before the failure check, so attempts that return the scripted error appear in the records too.
 */
#include "platform/opener.hpp"

namespace corvanta::platform {

Status FakeOpener::open_uri(const std::string& uri)
{
    m_opened_uris.push_back(uri);
    if (!m_failure.empty())
        return fail(m_failure);
    return {};
}

Status FakeOpener::launch_desktop_file(const std::filesystem::path& file)
{
    m_launched_files.push_back(file);
    if (!m_failure.empty())
        return fail(m_failure);
    return {};
}

Status FakeOpener::set_default_handler(const std::filesystem::path& desktop_file, const std::string& mime_type)
{
    m_default_handlers.emplace_back(desktop_file, mime_type);
    if (!m_failure.empty())
        return fail(m_failure);
    return {};
}

}
