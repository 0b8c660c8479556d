/*
 * Keeps a list of the environment values this process set itself, and builds a copy of the
 * environment without them. set_own_environment fills the list, and the other two read it under
 * the same mutex. That mutex does not cover changes made to the environment elsewhere.
 */
#include "support/child_environment.hpp"

#include <cstdlib>
#include <mutex>
#include <string_view>

extern char** environ;

namespace corvanta {

namespace {

std::mutex own_mutex;

// "NAME=value" of every value set here.
std::vector<std::string>& own_entries()
{
    static std::vector<std::string> entries;
    return entries;
}

}

void set_own_environment(const char* name, const char* value)
{
    std::lock_guard lock(own_mutex);
    // setenv without overwriting also returns 0 when the name exists, so without this check the
    // user's value would be recorded as ours. An empty value counts as set.
    if (std::getenv(name))
        return;
    if (::setenv(name, value, 0) == 0)
        own_entries().push_back(std::string(name) + "=" + value);
}

std::vector<std::string> own_environment_names()
{
    std::lock_guard lock(own_mutex);
    std::vector<std::string> names;
    for (const auto& entry : own_entries())
        names.push_back(entry.substr(0, entry.find('=')));
    return names;
}

ChildEnvironment::ChildEnvironment()
{
    std::lock_guard lock(own_mutex);
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        bool own = false;
        // The whole "NAME=value" is compared: if a value was changed after we set it, the entry is
        // passed on.
        for (const auto& set : own_entries())
            own = own || text == set;
        if (!own)
            m_entries.emplace_back(text);
    }
    // Pointers are taken only once m_entries is complete, since a growing vector moves its strings
    // and would leave them dangling.
    for (auto& entry : m_entries)
        m_pointers.push_back(entry.data());
    m_pointers.push_back(nullptr);
}

}
