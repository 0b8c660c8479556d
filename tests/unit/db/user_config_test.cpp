/*
 * Exercises reading, parsing and changing the YAML user config in the folder that the
 * DataFolderTest fixture provides. Cases set up the file either through the storage setters or by
 * writing raw text to config_file(), then check the getters, the raw bytes or the captured log. A
 * missing or bad file reads as defaults, but a change to a bad file must return an error and leave
 * the text as it was. The last case has two processes change the same file at once.
 */
#include "storage/user_config.hpp"
#include "db_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "support/log.hpp"
#include "support/yaml_values.hpp"

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvanta;
using corvanta::testing::DataFolderTest;
using corvanta::testing::read_file;
using corvanta::testing::write_file;

TEST_F(DataFolderTest, MissingFileGivesDefaultsAndFirstWriteCreatesIt)
{
    auto config = storage::read_user_config();
    EXPECT_FALSE(config.custom_db_path);
    EXPECT_FALSE(storage::read_custom_db_path());
    EXPECT_EQ(config.data.size(), 0u);
    EXPECT_FALSE(storage::get_user_config_value("anything"));

    // A default config writes both fields out in full, so the exact text below also pins the field
    // order and the spelling of an unset path and an empty map.
    ASSERT_TRUE(storage::write_user_config({}));
    EXPECT_EQ(read_file(config_file()), "custom_db_path: null\ndata: {}\n");
}

TEST_F(DataFolderTest, ReadsWhatItWritesWithKindsKept)
{
    ASSERT_TRUE(storage::set_user_config_value("flag", YAML::Load("true")));
    // This is the string "true", not the boolean. Written without quotes it would come back equal
    // to "flag", and the two checks below tell them apart.
    ASSERT_TRUE(storage::set_user_config_value("text", yaml::from_json("true")));
    ASSERT_TRUE(storage::set_user_config_value("nested", YAML::Load("{a: [1, 2.5, x], b: {c: null}}")));
    // A colon followed by a space starts a mapping in plain YAML text, so this path survives only
    // if the writer quotes it.
    ASSERT_TRUE(storage::set_custom_db_path("/custom: folder"));

    auto config = storage::read_user_config();
    EXPECT_EQ(config.custom_db_path, "/custom: folder");
    EXPECT_EQ(storage::read_custom_db_path(), "/custom: folder");
    EXPECT_EQ(yaml::to_json(*storage::get_user_config_value("flag")), nlohmann::json(true));
    EXPECT_EQ(yaml::to_json(*storage::get_user_config_value("text")), nlohmann::json("true"));
    EXPECT_EQ(yaml::to_json(*storage::get_user_config_value("nested")),
        nlohmann::json::parse(R"({"a":[1,2.5,"x"],"b":{"c":null}})"));

    ASSERT_TRUE(storage::remove_user_config_value("flag"));
    // Removing a key that is not there counts as success, so callers need not look it up first.
    ASSERT_TRUE(storage::remove_user_config_value("not-there"));
    EXPECT_FALSE(storage::get_user_config_value("flag"));
    EXPECT_TRUE(storage::get_user_config_value("text"));
}

TEST_F(DataFolderTest, ParsingRules)
{
    struct Case {
        const char* text;
        bool ok;
        const char* custom;
    };
    // Empty text and unknown fields are accepted, while a repeated field, a top-level list, a
    // second document and a syntax error are refused. An accepted case with a null custom expects
    // the path to be unset.
    const Case cases[] = {
        { "", true, nullptr },
        { "custom_db_path: /x\n", true, "/x" },
        { "custom_db_path: ~\ndata: {}\n", true, nullptr },
        { "custom_db_path: /x\nother: 1\n", true, "/x" },
        { "custom_db_path: /x\ncustom_db_path: /y\n", false, nullptr },
        { "- just\n- a list\n", false, nullptr },
        { "custom_db_path: /x\n---\ncustom_db_path: /y\n", false, nullptr },
        { "custom_db_path: [unclosed\n", false, nullptr },
    };
    for (const auto& c : cases) {
        auto parsed = storage::parse_user_config(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        if (parsed && c.custom)
            EXPECT_EQ(parsed->custom_db_path, std::string(c.custom)) << c.text;
        else if (parsed)
            EXPECT_FALSE(parsed->custom_db_path) << c.text;
    }
    EXPECT_EQ(storage::parse_user_config("custom_db_path: /x\ncustom_db_path: /y\n").error().message, "duplicate field `custom_db_path`");
}

TEST_F(DataFolderTest, BrokenFileFallsBackToDefaultsAndIsNeverOverwritten)
{
    // Each line is valid by itself; it is the repeated field that makes the file unparsable. A
    // setter that started from the defaults and saved them would wipe out both paths.
    const std::string broken = "custom_db_path: /precious\ncustom_db_path: /twice\n";
    write_file(config_file(), broken);

    // The fallback ignores both paths in the broken file and gives the default location.
    EXPECT_EQ(storage::get_db_path(), (m_default / "corvanta-db.data").string());
    auto changed = storage::set_user_config_value("key", YAML::Load("1"));
    ASSERT_FALSE(changed);
    EXPECT_TRUE(changed.error().message.starts_with("Error parsing user config YAML: ")) << changed.error().message;
    EXPECT_FALSE(storage::set_custom_db_path("/new"));
    EXPECT_FALSE(storage::remove_user_config_value("key"));
    EXPECT_EQ(read_file(config_file()), broken);
}

TEST_F(DataFolderTest, WritesLeaveNoTemporaryFiles)
{
    // Every pass rewrites the file under the same key, so a temporary file left by even one write
    // would raise the count below.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(storage::set_user_config_value("n", YAML::Load(std::to_string(i))));
    // The file and its lock file, nothing else.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(m_default))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2);
    EXPECT_TRUE(std::filesystem::exists(config_file().string() + ".lock"));
    EXPECT_EQ(yaml::to_json(*storage::get_user_config_value("n")), nlohmann::json(19));
}

TEST_F(DataFolderTest, OversizedOrUnreadableFileGivesDefaultsWithOneLogLine)
{
    struct Case {
        std::function<void()> make;
        std::string line;
    };
    // The filler alone is 1100 * 1024 = 1,126,400 bytes, above the limit of 1,048,576. The text is
    // otherwise well formed, so only its size can cause the refusal.
    auto oversized = [&] { write_file(config_file(), "custom_db_path: /precious\ndata:\n  filler: " + std::string(1100 * 1024, 'y') + "\n"); };
    auto folder = [&] { std::filesystem::create_directories(config_file()); };
    auto unparsable = [&] { write_file(config_file(), "custom_db_path: [unclosed\n"); };
    for (const auto& [make, line] : std::vector<Case> {
             { oversized, "Error reading user config file: the file is larger than 1048576 bytes" },
             { folder, "Error reading user config file: Is a directory" },
             { unparsable, "Error parsing user config YAML: " } }) {
        // The path changes between file and folder from case to case: create_directories cannot
        // replace a file, and write_file cannot write over a folder. Hence the recursive removal
        // first.
        std::filesystem::remove_all(config_file());
        make();
        // Capturing starts after the setup and is checked before the setter runs, so the single
        // expected line belongs to the read alone.
        log::Capture lines;
        EXPECT_FALSE(storage::read_user_config().custom_db_path);
        ASSERT_EQ(lines.lines().size(), 1u) << line;
        EXPECT_TRUE(lines.lines().front().starts_with(line)) << lines.lines().front();
        auto changed = storage::set_custom_db_path("/new");
        EXPECT_FALSE(changed);
    }
    std::filesystem::remove_all(config_file());
}

TEST_F(DataFolderTest, TwoProcessesChangingTheFileLoseNoUpdate)
{
    constexpr int writes = 150;
    // Each call is a full read, change and save of the file. The prefixes keep the two processes
    // on different keys, so no write legitimately replaces another.
    auto write_keys = [](const std::string& prefix) {
        for (int index = 0; index < writes; ++index) {
            if (!storage::set_user_config_value(prefix + std::to_string(index), YAML::Load(std::to_string(index))))
                return false;
        }
        return true;
    };
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit. Returning would let it carry on with the test run and
    // the exit handlers inherited from the parent.
    if (child == 0)
        ::_exit(write_keys("child") ? 0 : 1);
    bool parent_wrote = write_keys("parent");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(parent_wrote);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // 150 keys from each side make 300. If one process saved a copy it had read before the other's
    // save, that other key would be missing here.
    EXPECT_EQ(storage::read_user_config().data.size(), 2u * writes);
}
