/*
 * Loads, edits and saves a small YAML config kept at one fixed path. Plain reads go from capped
 * file text through parse_user_config and end in defaults when something fails. The set, clear and
 * remove operations run through change_config, which takes the lock, loads the file, edits it in
 * memory and writes it back. The load must follow the lock, and the lock must last until the write
 * is done, or two processes could overwrite each other's change. Plain reads take no lock, because
 * the file is replaced by a rename.
 */
#include "storage/user_config.hpp"

#include "storage/data_folder.hpp"
#include "support/files.hpp"
#include "support/log.hpp"
#include "support/yaml_scalars.hpp"
#include "support/yaml_values.hpp"

#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace corvanta::storage {

namespace {

std::filesystem::path config_path() { return std::filesystem::path(get_user_config_path()); }

// The file holds one path and a few values; anything larger is not ours.
constexpr size_t user_config_max_bytes = 1 << 20;

// The cap is 1 << 20 = 1,048,576 bytes: a file of exactly that size is read, and one byte more
// gives an error, not a cut-off text.
Result<std::string> read_config_text(const std::filesystem::path& path) { return read_file_capped(path, user_config_max_bytes); }

// The current configuration for a change: defaults when there is no file, an
// error when the file exists but cannot be used.
Result<UserConfig> load_for_change()
{
    auto path = config_path();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return UserConfig {};
    auto text = read_config_text(path);
    if (!text)
        return fail("Error reading user config file: " + text.error().message);
    auto config = parse_user_config(*text);
    if (!config)
        return fail("Error parsing user config YAML: " + config.error().message);
    return config;
}

// Holds an advisory lock on "<file>.lock" beside the file, so that a change
// by another process cannot fall between our read and our write. The lock
// file is never renamed, unlike the file itself.
class ChangeLock {
public:
    static Result<ChangeLock> take(const std::filesystem::path& file)
    {
        // On a first run the folder may not exist yet, and the lock comes before write_user_config
        // creates it. A failure here shows up as the error of the open below.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        // flock belongs to the opened file, not to its name: a process waiting on the config file
        // itself would end up locking the copy that a rename had just replaced.
        auto lock_path = file.string() + ".lock";
        // O_CLOEXEC keeps the descriptor out of started programs, which would otherwise hold the
        // lock after this process closed its own.
        int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return fail(ErrorKind::Io, "Failed to lock config file: " + system_error_text(errno));
        // Waits for as long as another holder has the lock; a signal only interrupts the wait, so
        // it starts again.
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                // close() may change errno, so the reason is kept first.
                int saved = errno;
                ::close(fd);
                return fail(ErrorKind::Io, "Failed to lock config file: " + system_error_text(saved));
            }
        }
        return ChangeLock(fd);
    }
    // The source is left with -1, so its destructor does not close the descriptor and release the
    // lock under the new owner.
    ChangeLock(ChangeLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    ChangeLock& operator=(ChangeLock&&) = delete;
    ~ChangeLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);  // closing releases the lock
    }

private:
    explicit ChangeLock(int fd) : m_fd(fd) {}
    int m_fd;
};

template<typename Change>
Status change_config(Change change)
{
    // This has to stay a named local: it is destroyed only after write_user_config has returned.
    auto lock = TRY(ChangeLock::take(config_path()));
    auto config = TRY(load_for_change());
    change(config);
    return write_user_config(config);
}

}

Result<UserConfig> parse_user_config(const std::string& text)
{
    try {
        // LoadAll shows whether a second document follows, so "a: 1", "---", "b: 2" is refused and
        // not read as its first part alone.
        auto documents = YAML::LoadAll(text);
        if (documents.size() > 1)
            return fail("deserializing from YAML containing more than one document is not supported");
        UserConfig config;
        // An empty file, or one with only comments, counts as the defaults.
        if (documents.empty() || documents[0].IsNull())
            return config;
        const auto& root = documents[0];
        if (!root.IsMap())
            return fail("invalid type: expected struct UserConfig");
        // yaml-cpp keeps both entries of a repeated key, so repeats are caught here. Other
        // top-level keys are skipped unchecked, and serialize_user_config does not write them
        // back.
        std::set<std::string> seen;
        for (const auto& entry : root) {
            auto key = entry.first.Scalar();
            if (key != "custom_db_path" && key != "data")
                continue;
            if (!seen.insert(key).second)
                return fail("duplicate field `" + key + "`");
            if (key == "custom_db_path") {
                // yaml-cpp tags a plain scalar "?" and a quoted one "!", so a plain null clears
                // the path while a quoted "null" is a path of that name.
                if (entry.second.IsNull() || (entry.second.IsScalar() && entry.second.Tag() == "?" && yaml::resolve_plain_scalar(entry.second.Scalar()) == yaml::YamlScalarKind::Null))
                    config.custom_db_path.reset();
                else if (entry.second.IsScalar())
                    config.custom_db_path = entry.second.Scalar();
                else
                    return fail("custom_db_path: invalid type: expected a string");
            } else if (entry.second.IsMap()) {
                config.data = YAML::Clone(entry.second);
            } else if (!entry.second.IsNull()) {
                return fail("data: invalid type: expected a map");
            }
        }
        return config;
    } catch (const YAML::Exception& exception) {
        return fail(exception.what());
    }
}

std::string serialize_user_config(const UserConfig& config)
{
    YAML::Node root(YAML::NodeType::Map);
    if (config.custom_db_path) {
        YAML::Node path(*config.custom_db_path);
        // The tag of a quoted scalar marks the path as a string, since parse_user_config looks for
        // null spellings only under the tag "?".
        path.SetTag("!");
        root["custom_db_path"] = path;
    } else {
        root["custom_db_path"] = YAML::Node(YAML::NodeType::Null);
    }
    // Anything but a map is replaced by an empty one, because parse_user_config refuses a list or
    // scalar here.
    root["data"] = config.data.IsMap() ? config.data : YAML::Node(YAML::NodeType::Map);
    return yaml::emit(root) + "\n";
}

UserConfig read_user_config()
{
    auto path = config_path();
    std::error_code error;
    // Checked apart from the read so that a missing file stays silent; one that vanishes after
    // this check is logged as a read error.
    if (!std::filesystem::exists(path, error))
        return {};
    auto text = read_config_text(path);
    if (!text) {
        log::err("Error reading user config file: " + text.error().message);
        return {};
    }
    auto config = parse_user_config(*text);
    if (!config) {
        log::err("Error parsing user config YAML: " + config.error().message);
        return {};
    }
    return std::move(*config);
}

std::optional<std::string> read_custom_db_path()
{
    std::error_code error;
    if (!std::filesystem::exists(config_path(), error))
        return std::nullopt;
    // A file that cannot be used also gives nullopt here, as the defaults hold no path.
    return read_user_config().custom_db_path;
}

// Takes no lock itself: a caller that reads, edits and writes needs change_config around all three
// steps.
Status write_user_config(const UserConfig& config)
{
    auto path = config_path();
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error)
            return fail("Failed to create config directory: " + error.message());
    }
    std::string text;
    try {
        // The text is complete before the file is touched, so a failure here leaves the old file
        // as it was.
        text = serialize_user_config(config);
    } catch (const std::exception& exception) {
        return fail(std::string("Failed to serialize config to YAML: ") + exception.what());
    }
    if (auto written = write_file_atomically(path, text); !written)
        return fail("Failed to write config file: " + written.error().message);
    return {};
}

Status set_user_config_value(const std::string& key, const YAML::Node& value)
{
    return change_config([&](UserConfig& config) { config.data[key] = value; });
}

Status set_custom_db_path(const std::string& path)
{
    return change_config([&](UserConfig& config) { config.custom_db_path = path; });
}

Status clear_custom_db_path()
{
    // With no file yet, this still writes one, holding a null path and an empty map.
    return change_config([](UserConfig& config) { config.custom_db_path.reset(); });
}

Status remove_user_config_value(const std::string& key)
{
    // Removing an absent key changes nothing in the map, but the file is rewritten all the same.
    return change_config([&](UserConfig& config) { config.data.remove(key); });
}

std::optional<YAML::Node> get_user_config_value(const std::string& key)
{
    auto config = read_user_config();
    if (!config.data.IsMap())
        return std::nullopt;
    // A key whose value is null is still found and returned as a null node; nullopt means the key
    // is absent.
    for (const auto& entry : config.data)
        if (entry.first.Scalar() == key)
            return YAML::Clone(entry.second);
    return std::nullopt;
}

}
