// The libsecret store against real session buses: one that cannot be reached,
// and a private bus with its own gnome-keyring secret service when installed.
#include "platform/linux/libsecret_secrets.hpp"
#include "services/protection/password_hash.hpp"
#include "services/protection/stored_passwords.hpp"
#include "support/temp_dir.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

using namespace corvanta::protection;

namespace {

constexpr const char* name = "screenLockRecoveryPassword";

// Runs the command through the shell and returns its standard output. The exit status is dropped
// and a pipe that can't be opened gives an empty string, so callers judge success by the text.
std::string command_output(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, got);
        ::pclose(pipe);
    }
    return output;
}

// A session bus of our own (killed by its pid at the end) with an unlocked
// keyring in the isolated home; the keyring daemon leaves with the bus.
class PrivateSecretService {
public:
    // Has to run before a store is used, because it points this process at the new bus through the
    // environment, and after the isolated home exists, so that the keyring is created there. The
    // result speaks for the bus alone; a keyring that did not start shows up in the later store
    // calls.
    bool start()
    {
        // Prints the address on the first line and the pid on the second, for example
        // "unix:path=/tmp/x" and then "1234"; the text before the newline becomes the address and
        // atoi reads 1234 after it.
        auto started = command_output("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null");
        auto newline = started.find('\n');
        if (newline == std::string::npos)
            return false;
        // Set before the keyring daemon starts, since the daemon inherits this environment and
        // must join the private bus.
        setenv("DBUS_SESSION_BUS_ADDRESS", started.substr(0, newline).c_str(), 1);
        m_bus_pid = std::atoi(started.c_str() + newline + 1);
        // The keyring password arrives on standard input, so unlocking needs no prompt.
        command_output("printf test | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null");
        return m_bus_pid > 0;
    }
    ~PrivateSecretService()
    {
        // The guard matters beyond a failed start: kill with pid 0 would signal the test's own
        // process group.
        if (m_bus_pid > 0)
            ::kill(m_bus_pid, SIGTERM);
    }

private:
    int m_bus_pid = 0;
};

}

TEST(LibsecretStore, UnreachableServiceIsReportedAsSuch)
{
    corvanta::testing::TempDir dir;
    // Nothing listens at this path in a fresh directory, so connecting fails whether or not the
    // machine has a session bus.
    std::string address = "unix:path=" + (dir / "no-bus").string();
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    auto store = corvanta::platform::make_libsecret_store();
    auto read = get_stored_os_password(*store, name);
    ASSERT_FALSE(read);
    EXPECT_THAT(read.error().message, ::testing::StartsWith("Couldn't access platform secure storage: "));
    auto deleted = delete_os_password(*store, name);
    ASSERT_FALSE(deleted);
    EXPECT_THAT(deleted.error().message, ::testing::StartsWith("Couldn't access platform secure storage: "));
}

TEST(LibsecretStore, StoresReplacesReadsAndDeletesInAKeyring)
{
    if (std::system("command -v dbus-daemon >/dev/null && command -v gnome-keyring-daemon >/dev/null") != 0)
        GTEST_SKIP() << "dbus-daemon or gnome-keyring-daemon is not installed";
    corvanta::testing::IsolatedHome home;
    // Declared after home and so destroyed first: the bus is told to end before the home goes
    // away.
    PrivateSecretService service;
    ASSERT_TRUE(service.start());
    auto store = corvanta::platform::make_libsecret_store();

    EXPECT_EQ(get_stored_os_password(*store, name).error().message, "No matching entry found in secure storage");
    ASSERT_TRUE(store_os_password(*store, name, "first"));
    // Storing under a name in use must replace the entry, which the check against "second" below
    // confirms.
    ASSERT_TRUE(store_os_password(*store, name, "second"));
    auto stored = get_stored_os_password(*store, name);
    ASSERT_TRUE(stored) << stored.error().message;
    EXPECT_EQ(bcrypt_verify_password("second", *stored), true);
    EXPECT_EQ(get_stored_os_password(*store, "otherName").error().message, "No matching entry found in secure storage");

    EXPECT_EQ(delete_os_password(*store, name), true);
    // Deleting an entry that is already gone still succeeds.
    EXPECT_EQ(delete_os_password(*store, name), true);
    EXPECT_EQ(get_stored_os_password(*store, name).error().message, "No matching entry found in secure storage");
}
