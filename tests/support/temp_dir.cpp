/*
 * Gives tests throwaway folders and redirects the home variables into one. IsolatedHome owns a
 * TempDir and uses one table both to set the variables and to create the folders they name. The
 * environment belongs to the whole process, so two overlapping homes must be destroyed in reverse
 * order to restore it properly.
 */
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvanta::testing {

TempDir::TempDir()
{
    // mkdtemp replaces the X's in this buffer, so the path is taken from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "corvanta-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // With an error code remove_all reports failures there instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

namespace {

const std::pair<const char*, const char*> home_variables[] = {
    { "HOME", "" },
    { "XDG_DATA_HOME", ".local/share" },
    { "XDG_STATE_HOME", ".local/state" },
    { "XDG_CONFIG_HOME", ".config" },
    { "XDG_CACHE_HOME", ".cache" },
    { "XDG_RUNTIME_DIR", "run" },
};

}

IsolatedHome::IsolatedHome()
{
    for (auto [name, relative] : home_variables) {
        // The old value is copied before setenv, which may invalidate the pointer. A variable set
        // to an empty text counts as saved, not as unset.
        if (const char* old = std::getenv(name))
            m_saved.emplace_back(name, old);
        else
            m_unset.emplace_back(name);
        setenv(name, (m_dir.path() / relative).c_str(), 1);
    }
    make_folders();
}

void IsolatedHome::make_folders() const
{
    for (auto [name, relative] : home_variables) {
        auto folder = m_dir.path() / relative;
        std::filesystem::create_directories(folder);
        // Replaces the mode with owner-only access, whatever the umask gave the new folder.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
}

void IsolatedHome::empty() const
{
    // Deletes the children and keeps the folder itself, so the variables go on pointing to a valid
    // place.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
        std::filesystem::remove_all(entry.path());
    make_folders();
}

IsolatedHome& process_home()
{
    // Made on the first call and kept until the program exits; the variables stay redirected in
    // between.
    static IsolatedHome home;
    return home;
}

IsolatedHome::~IsolatedHome()
{
    // Runs before the member m_dir is destroyed, so the variables are back before the folder goes.
    for (auto& [name, value] : m_saved)
        setenv(name.c_str(), value.c_str(), 1);
    for (auto& name : m_unset)
        unsetenv(name.c_str());
}

void write_file(const std::filesystem::path& path, const std::string& content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string read_file(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as empty text, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}
