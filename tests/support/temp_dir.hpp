#pragma once
// A temporary folder removed at the end of the test, and a guard that points
// HOME and the XDG folders into one so no test touches the real user's files.
#include <filesystem>
#include <string>
#include <vector>
#include <utility>

namespace corvanta::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Sets HOME, XDG_DATA_HOME, XDG_STATE_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and
// XDG_RUNTIME_DIR below a fresh temporary folder; restores them when destroyed.
class IsolatedHome {
public:
    IsolatedHome();
    ~IsolatedHome();

    const std::filesystem::path& home() const { return m_dir.path(); }
    // Removes everything in the home, leaving it as when it was made.
    void empty() const;

private:
    void make_folders() const;

    TempDir m_dir;
    std::vector<std::pair<std::string, std::string>> m_saved;
    std::vector<std::string> m_unset;
};

// One home for the whole test program, for tests of what start-up sets once
// per process (the data-folder constants): each test empties it instead.
IsolatedHome& process_home();

void write_file(const std::filesystem::path& path, const std::string& content);
std::string read_file(const std::filesystem::path& path);

}
