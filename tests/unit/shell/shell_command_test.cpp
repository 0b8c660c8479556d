#include <gtest/gtest.h>

#include "services/shell/shell_command.hpp"
#include "support/child_environment.hpp"
#include "support/temp_dir.hpp"

namespace corvanta::shell {
namespace {

using models::ExecHomeDir;
using models::OutputRegexFilter;
using models::OutputTemplate;

std::string run(std::string_view command, std::optional<ExecHomeDir> home = {}, std::optional<OutputTemplate> shape = {},
                std::optional<OutputRegexFilter> filter = {})
{
    auto result = run_shell_command(command, home, shape, filter);
    return result ? *result : "failed: " + result.error().message;
}

TEST(ShellCommand, OutputIsTrimmedAndTheExitStatusIgnored)
{
    EXPECT_EQ(run("echo hello"), "hello");
    EXPECT_EQ(run("printf '  \\n\\t '"), "");
    EXPECT_EQ(run("echo found; exit 1"), "found");
    EXPECT_EQ(run("printf 'a\\377b'"), "a\uFFFD" "b");
}

// What the program sets for its own web views stays out of a user's command;
// what the user set reaches it, even under a name the program would set.
TEST(ShellCommand, CommandsGetTheUsersEnvironmentWithoutTheProgramsOwnValues)
{
    ::setenv("CORVANTA_TEST_USERS", "mine", 1);
    set_own_environment("CORVANTA_TEST_USERS", "ours");
    set_own_environment("CORVANTA_TEST_OWN", "ours");
    EXPECT_STREQ(std::getenv("CORVANTA_TEST_OWN"), "ours");
    EXPECT_STREQ(std::getenv("CORVANTA_TEST_USERS"), "mine");
    EXPECT_EQ(run("echo \"[$CORVANTA_TEST_OWN] [$CORVANTA_TEST_USERS] [${HOME:+home}]\""), "[] [mine] [home]");
    EXPECT_EQ(own_environment_names(), std::vector<std::string> { "CORVANTA_TEST_OWN" });
    // Changed after it was set, the value is no longer the program's own.
    ::setenv("CORVANTA_TEST_OWN", "changed", 1);
    EXPECT_EQ(run("echo \"[$CORVANTA_TEST_OWN]\""), "[changed]");
    ::unsetenv("CORVANTA_TEST_OWN");
    ::unsetenv("CORVANTA_TEST_USERS");
}

TEST(ShellCommand, AnythingOnStandardErrorFailsTheRun)
{
    EXPECT_EQ(run("echo data; echo warning >&2"), "failed: Error: warning\ndata");
    std::string missing = run("no_such_command_for_corvanta_tests");
    EXPECT_TRUE(missing.starts_with("failed: Error: ")) << missing;
    EXPECT_NE(missing.find("not found"), std::string::npos) << missing;
}

TEST(ShellCommand, BothStreamsAreDrainedTogether)
{
    // More than a pipe holds on each stream: reading one after the other would stall.
    std::string result = run("head -c 300000 /dev/zero | tr '\\0' a >&2; head -c 300000 /dev/zero | tr '\\0' b");
    ASSERT_TRUE(result.starts_with("failed: Error: aaa")) << result.substr(0, 40);
    EXPECT_EQ(result.size(), std::string("failed: Error: \n").size() + 600000);
}

// A stream past 64 MiB ends the command (and what it started, here the
// sleep): the output so far is answered with a note saying so.
TEST(ShellCommand, OutputPastTheCapEndsTheCommand)
{
    const std::size_t cap = 64u * 1024u * 1024u;
    const std::string note = "\n\n[The output reached 64 MiB, so the command was ended here.]";
    for (const char* stream : { "", " >&2" }) {
        SCOPED_TRACE(stream);
        std::string result = run("head -c 70000000 /dev/zero | tr '\\0' x" + std::string(stream) + "; sleep 600");
        ASSERT_TRUE(result.ends_with(note)) << result.substr(result.size() - std::min<std::size_t>(result.size(), 80));
        std::size_t prefix = *stream ? std::string("failed: Error: ").size() + 1 : 0;  // and the empty output's line break
        EXPECT_EQ(result.size(), prefix + cap + note.size());
        EXPECT_EQ(result.find_first_not_of('x', *stream ? std::string("failed: Error: ").size() : 0),
            *stream ? std::string("failed: Error: ").size() + cap : cap);
    }
}

TEST(ShellCommand, RegexFilterKeepsGroupOneThenTheTemplateWraps)
{
    EXPECT_EQ(run("echo a=1 b=2", {}, {}, OutputRegexFilter{"(\\w)=\\d", true}), "a b");
    EXPECT_EQ(run("echo a=1 b=2", {}, {}, OutputRegexFilter{"\\w=\\d", true}), "a=1 b=2");
    EXPECT_EQ(run("echo a1 b22", {}, {}, OutputRegexFilter{"(\\d+)", true}), "1 22");
    EXPECT_EQ(run("echo x", {}, {}, OutputRegexFilter{"", true}), "x");
    EXPECT_EQ(run("echo x", {}, {}, OutputRegexFilter{"(", false}), "x");
    EXPECT_TRUE(run("echo x", {}, {}, OutputRegexFilter{"(", true}).starts_with("failed: Failed to apply Regex filter: "));

    EXPECT_EQ(run("echo x", {}, OutputTemplate{"Result: {{output}} / {{output}}", true}), "Result: x / x");
    EXPECT_EQ(run("echo x", {}, OutputTemplate{"Result", true}), "x");
    EXPECT_EQ(run("echo x", {}, OutputTemplate{"Result: {{output}}", false}), "x");
    EXPECT_EQ(run("echo k=7", {}, OutputTemplate{"[{{output}}]", true}, OutputRegexFilter{"=(\\d)", true}), "[7]");
}

TEST(ShellCommand, WorkingFolder)
{
    testing::IsolatedHome home;
    testing::TempDir folder;
    auto canonical = [](const std::filesystem::path& path) { return std::filesystem::canonical(path).string(); };
    EXPECT_EQ(run("pwd -P", ExecHomeDir{folder.path().string(), true}), canonical(folder.path()));
    EXPECT_EQ(run("pwd -P"), canonical(home.home()));
    EXPECT_EQ(run("pwd -P", ExecHomeDir{folder.path().string(), false}), canonical(home.home()));
    // An enabled but empty or missing folder is not replaced: the start fails.
    EXPECT_TRUE(run("pwd", ExecHomeDir{"", true}).starts_with("failed: Failed to execute command: "));
    EXPECT_EQ(run("pwd", ExecHomeDir{(folder.path() / "missing").string(), true}),
              "failed: Failed to execute command: No such file or directory");
}

}
}
